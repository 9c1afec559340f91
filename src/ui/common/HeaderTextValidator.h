// Header texts must fit a project file: Windows-1252 characters only (the
// length is limited by the edit itself).
#pragma once

#include <QValidator>

class THeaderTextValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};
