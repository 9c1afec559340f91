// Exceptions raised by the engine's file and picture operations. The design
// run itself never raises.
#pragma once

#include <stdexcept>

// Base of every error that the command which started the operation reports
// to the user as a message.
class EGBError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file could not be opened, created, read or written.
class EFileError : public EGBError {
public:
    using EGBError::EGBError;
};

// A project file that is foreign, newer than this program or damaged.
class EFormatError : public EGBError {
public:
    using EGBError::EGBError;
};

// Picture data that the JPEG decoder rejects.
class EJpegError : public EGBError {
public:
    using EGBError::EGBError;
};
