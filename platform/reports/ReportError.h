#pragma once

#include <QString>

#include <stdexcept>

namespace zv::reports {

// Every failure of the report engine; the message is meant for the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace zv::reports
