// The ASCII table driver (.TXT with its .SCH schema).
