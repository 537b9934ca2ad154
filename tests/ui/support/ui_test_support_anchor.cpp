// Helpers shared by the UI tests live beside this file.
