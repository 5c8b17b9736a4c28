// Help viewer (filled in by the help work).
