#pragma once

#include <QString>
#include <exception>

// An error as the program reports it: a number, the place it came from and what went wrong.
// Handlers do not catch these; the program-wide error path (error_path.h) shows them and ends.
struct MapError : std::exception {
    int number = 0;
    QString source;
    QString description;

    MapError(int number, QString source, QString description);
    const char *what() const noexcept override;

private:
    QByteArray m_what;
};

// Numbers of the program's own logic; file-system errors keep the platform's errno.
inline constexpr int kErrOverflow = 6;
inline constexpr int kErrSubscript = 9;
inline constexpr int kErrTypeMismatch = 13;
inline constexpr int kErrBadFileFormat = 321;
inline constexpr int kErrBadPicture = 481;

// The running executable's name without extension, the first half of every error source.
QString programName();

// A file-system error: the platform's number, its text followed by the file's path.
MapError fileError(int errnoValue, const QString &path, const QString &source);

[[noreturn]] void raiseError(int number, const QString &source, const QString &description);
