// lineCutter.h - LineCutter: a byte stream cut into the lines a LineSink takes.
#ifndef VIREO_BROWSER_LINECUTTER_H
#define VIREO_BROWSER_LINECUTTER_H

#include "browser/fetch.h"

#include <cstddef>
#include <string>

// Splits a byte stream into lines of at most maxLine bytes: the rest of a longer line is
// dropped up to its line feed, so a page with no line breaks cannot make a line grow.
class LineCutter {
public:
    LineCutter(const LineSink &sink, size_t maxLine) : mSink(sink), mMaxLine(maxLine) {}
    // False once the sink wants no more lines.
    bool feed(const char *bytes, size_t length);
    void finish();              // hands on a last line that has no line feed

private:
    const LineSink &mSink;
    size_t          mMaxLine;
    std::string     mLine;
    bool            mCut = false;   // past maxLine: dropping to the line feed
    bool            mDone = false;  // the sink wants no more
};

#endif // VIREO_BROWSER_LINECUTTER_H
