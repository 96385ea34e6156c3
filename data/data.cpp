// The data library holds only Qt resources (language tables, icons, the shipped label stock).
