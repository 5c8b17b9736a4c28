// The main window (filled in by the window work).
