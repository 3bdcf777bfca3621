/*
 * Cleans text for grid cells and, for export, swaps the comma of a decimal number for a point.
 * IsDecimalText decides whether DecimalPointText may touch a cell, so only a well-formed number in
 * a points or time column changes.
 */
#include "core/protocol/cell_text.h"

QString CleanCellText(const QString& text)
{
    QString clean = text;
    for (QChar& c : clean) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return clean;
}

bool IsDecimalColumn(int column)
{
    return column == ColPoints1 || column == ColTime1 || column == ColPoints2 || column == ColTime2;
}

bool IsDecimalText(const QString& text)
{
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype digitsStart = i;
    // The check below 128 turns away digits of other scripts that isDigit accepts; a lone "-" or
    // "-,5" fails at the next test because no digit follows the minus.
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    if (i == digitsStart)
        return false;
    if (i == text.size())
        return true;
    if (text[i] != QLatin1Char(','))
        return false;
    // A trailing comma ("4,") fails: at least one digit must follow it.
    const qsizetype fraction = ++i;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    return i > fraction && i == text.size();
}

QString DecimalPointText(const QString& cell, int column)
{
    if (!IsDecimalColumn(column) || !IsDecimalText(cell))
        return cell;
    QString text = cell;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}
