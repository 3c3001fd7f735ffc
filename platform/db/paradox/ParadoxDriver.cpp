// The Paradox table driver (.DB, .PX, .MB).
