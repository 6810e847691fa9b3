#pragma once
// The one exception type of the UI layer: carries the text that the application's
// error handler shows.

#include <QString>

#include <stdexcept>

namespace zv::ui {

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace zv::ui
