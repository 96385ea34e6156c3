// The data library holds only Qt resources (language tables, icons).
