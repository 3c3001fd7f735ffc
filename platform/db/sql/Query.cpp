// Queries in the engine's local SQL, run by SQLite over a table's rows.
