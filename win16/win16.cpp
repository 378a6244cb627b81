// The shared runtime library is the sum of its layers; this file only gives it a translation unit.
