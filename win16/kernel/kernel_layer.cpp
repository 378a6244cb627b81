// The kernel layer starts here.
