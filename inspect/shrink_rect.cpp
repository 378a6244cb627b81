// The picker's frame and the popup's bevels both step inwards from an outer rectangle.
#include "inspect.h"

void ShrinkRect(RECT* rect, INT n) {
    rect->left += n;
    rect->top += n;
    rect->right -= n;
    rect->bottom -= n;
}
