// The dBASE and FoxPro table driver (.DBF, .DBT, .FPT).
