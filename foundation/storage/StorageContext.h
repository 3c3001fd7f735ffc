#pragma once

// What the caller of an object-file read or write hands on to the objects' Load
// and Store: options of that one call and what the objects report back. Each
// caller derives the context it needs; an object looks for its own kind with
// dynamic_cast and takes its defaults when the call carries none.
class TStorageContext {
public:
    virtual ~TStorageContext() = default;
};
