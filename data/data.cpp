// The data library holds only Qt resources (language tables, the shipped label stock).
