#pragma once
// Errors of the program: each carries its French text as the message that the
// default error handler shows.
#include <QString>
#include <stdexcept>

class Exception : public std::runtime_error {
  public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString& Message() const { return FMessage; }

  private:
    QString FMessage;
};

// A text that is not what the conversion expects ("'%s' n'est pas une heure correcte").
class EConvertError : public Exception {
  public:
    using Exception::Exception;
};

// A file that can't be opened ("Ne peut ouvrir le fichier %s").
class EFOpenError : public Exception {
  public:
    using Exception::Exception;
};

// A system resource that can't be had ("Pas assez de timers disponibles").
class EOutOfResources : public Exception {
  public:
    using Exception::Exception;
};

// A value outside the range its property allows.
class ERangeError : public Exception {
  public:
    using Exception::Exception;
};

// The text without the characters of code 32 or below at either end.
inline QString Trim(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}
