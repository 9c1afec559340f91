/*
 * Accepts header text only when it converts to Windows-1252, otherwise refuses the edit.
 */
#include "ui/common/HeaderTextValidator.h"

#include "engine/Cp1252.h"

QValidator::State THeaderTextValidator::validate(QString& input, int&) const {
    return Utf8ToCp1252(input.toStdString()) ? Acceptable : Invalid;
}
