-- Run for an activation with an empty file name.
KRT.this(function() end)
