#pragma once
// Puts one digit of the machine's clock face on a digit control.
#include "core/round/clock_face.h"
#include "ui/controls/colours.h"
#include "ui/controls/tdigit.h"

inline void ShowDigit(TDigit* digit, const DigitFace& face, std::uint32_t background)
{
    digit->SetValue(face.value);
    digit->SetColorOn(BgrColor(face.lit));
    digit->SetColorOff(BgrColor(background));
    digit->SetColor(BgrColor(background));
}
