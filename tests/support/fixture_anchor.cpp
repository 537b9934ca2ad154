// Fixture builders for the tests live beside this file.
