// Lets a library start out with no sources of its own.
