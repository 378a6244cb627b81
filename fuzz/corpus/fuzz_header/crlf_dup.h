#define A 1
#define A 2
#define B A+10 // c
#define 7 9
#define C A+7-0x12345L
#defineD 3