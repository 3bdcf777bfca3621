/*
 * Formats the header and rows with ClipboardText and sets the result as the clipboard's text.
 */
#include "ui/export/clipboard_copy.h"

#include "core/export/office_text.h"

#include <QClipboard>
#include <QGuiApplication>

void CopyProtocolToClipboard(const ResultRow& header, const std::vector<ResultRow>& rows)
{
    QGuiApplication::clipboard()->setText(ClipboardText(header, rows), QClipboard::Clipboard);
}
