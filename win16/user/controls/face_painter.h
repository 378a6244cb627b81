// The 3-D look the controls share: button faces, arrow buttons, check boxes, radio circles and the dotted
// focus frame, all in the system colours.
#pragma once

#include "win16/records.h"
#include "win16/types.h"

namespace win16::user::controls {

enum class FaceLook { Raised, Pressed };
enum class ArrowDirection { Up, Down, Left, Right };

// A one-pixel frame in a colour.
void FrameBox(HDC dc, const RECT& rect, COLORREF color);
// Face colour, highlight up and left, shadow down and right (swapped and shifted when pressed). Does not
// draw the outer black frame: push buttons and arrows add that themselves.
void DrawButtonFace(HDC dc, const RECT& rect, FaceLook look);
// A push button: black frame with cut corners (thicker when it is the default), then the face.
void DrawPushButtonFrame(HDC dc, const RECT& rect, FaceLook look, bool isDefault);
void DrawArrowButton(HDC dc, const RECT& rect, ArrowDirection direction, bool pressed, bool enabled);
// check: 0 clear, 1 checked (a cross), 2 indeterminate (grey fill).
void DrawCheckMark(HDC dc, const RECT& box, UINT check, bool pushed);
void DrawRadioMark(HDC dc, const RECT& box, bool checked, bool pushed);
// The dotted frame of the focus; drawing it twice takes it away.
void DrawFocusDots(HDC dc, const RECT& rect);

} // namespace win16::user::controls
