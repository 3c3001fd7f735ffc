#pragma once

#include <exception>

#include <QByteArray>
#include <QString>

// The run-time library's exception classes. Every error of the programs is an
// Exception carrying the message the user sees; the application's exception
// handler shows it.
class Exception : public std::exception {
public:
    explicit Exception(QString message);

    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// Declares an exception class that adds nothing but its place in the hierarchy.
#define BREVANTO_EXCEPTION(Name, Base)                                                                       \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        using Base::Base;                                                                                    \
    }

BREVANTO_EXCEPTION(EStreamError, Exception);
BREVANTO_EXCEPTION(EFCreateError, EStreamError);
BREVANTO_EXCEPTION(EFOpenError, EStreamError);
BREVANTO_EXCEPTION(EFilerError, EStreamError);
BREVANTO_EXCEPTION(EReadError, EFilerError);
BREVANTO_EXCEPTION(EWriteError, EFilerError);
BREVANTO_EXCEPTION(EClassNotFound, EFilerError);
BREVANTO_EXCEPTION(EInvalidImage, EFilerError);
BREVANTO_EXCEPTION(EListError, Exception);
BREVANTO_EXCEPTION(EOutOfMemory, Exception);
BREVANTO_EXCEPTION(EInvalidGraphic, Exception);
BREVANTO_EXCEPTION(EConvertError, Exception);
// The silent exception: it ends what is under way, and the application's
// exception handler shows nothing for it.
BREVANTO_EXCEPTION(EAbort, Exception);

// Messages of the run-time library's own errors.
inline constexpr const char* SReadError = "Stream read error";
inline constexpr const char* SWriteError = "Stream write error";
inline constexpr const char* SInvalidImage = "Invalid stream format";
inline constexpr const char* SFOpenError = "Cannot open file %s";
inline constexpr const char* SFCreateError = "Cannot create file %s";
inline constexpr const char* SFRemoveError = "Cannot remove file %s";
inline constexpr const char* SFWriteError = "Cannot write file %s";
inline constexpr const char* SListIndexError = "List index out of bounds (%d)";
inline constexpr const char* SOutOfMemory = "Out of memory";
inline constexpr const char* SOperationAborted = "Operation aborted";

// Raises EAbort.
[[noreturn]] void Abort();

// The message of a file operation that failed with the system's error number
// error: format (one of the file messages above) with fileName, then the
// system's reason: "Cannot create file /a/b: Permission denied".
QString FileErrorMessage(const char* format, const QString& fileName, int error);

// The run-time library's integer errors. Each carries the address of the code that
// raised it, shown by the application's exception handler.
class EIntError : public Exception {
public:
    explicit EIntError(const QString& message, quintptr address = 0)
        : Exception(message), FAddress(address) {}

    quintptr ExceptAddr() const { return FAddress; }

private:
    quintptr FAddress;
};

BREVANTO_EXCEPTION(ERangeError, EIntError);
BREVANTO_EXCEPTION(EIntOverflow, EIntError);
BREVANTO_EXCEPTION(EDivByZero, EIntError);

inline constexpr const char* SRangeError = "Range check error";
inline constexpr const char* SIntOverflow = "Integer overflow";
inline constexpr const char* SDivByZero = "Division by zero";

// Raises E with message and, as its address, the place in the calling code just
// after the call: RaiseIntError<ERangeError>(SRangeError).
template <typename E>
[[noreturn]] __attribute__((noinline)) void RaiseIntError(const QString& message) {
    throw E(message, reinterpret_cast<quintptr>(__builtin_extract_return_addr(__builtin_return_address(0))));
}
