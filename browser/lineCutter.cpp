// lineCutter.cpp - LineCutter: bytes into lines of a bounded length.
#include "browser/lineCutter.h"

// Each line holds at most maxLine bytes; the line feed is added only when nothing was cut, so with
// maxLine 3 "abc\n" reaches the sink as "abc\n" and "abcde\n" as "abc".
bool LineCutter::feed(const char *bytes, size_t length)
{
    for (size_t i = 0; i < length; i++) {
        char c = bytes[i];
        if (c == '\n') {
            if (!mCut)
                mLine.push_back(c);
            bool more = mSink(mLine.data(), mLine.size());
            mLine.clear();
            mCut = false;
            // mDone keeps finish from handing the refusing sink a further partial line.
            if (!more) {
                mDone = true;
                return false;
            }
        } else if (mLine.size() < mMaxLine) {
            mLine.push_back(c);
        } else {
            mCut = true;
        }
    }
    return true;
}

void LineCutter::finish()
{
    if (!mLine.empty() && !mDone)
        mSink(mLine.data(), mLine.size());
    mLine.clear();
}
