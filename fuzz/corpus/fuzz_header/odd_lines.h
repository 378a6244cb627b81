#define MAX(a,b) ((a)>(b)?(a):(b))
 #define X 1
#define GUARD_H
#define T 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17
#define N -1+-2++3
