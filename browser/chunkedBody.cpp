// chunkedBody.cpp - ChunkedBody: chunk sizes read and taken away, the data handed on.
#include "browser/chunkedBody.h"

#include <algorithm>
#include <cctype>
#include <cstring>

bool ChunkedBody::feed(const char *bytes, size_t length)
{
    for (size_t at = 0; at < length && mState != State_Done && mState != State_Failed;) {
        if (mState == State_Data) {
            at += takeData(bytes + at, length - at);
            continue;
        }
        char c = bytes[at++];
        if (c == '\n')
            endLine();
        else if (mLine.size() < MaxSizeLine)
            mLine.push_back(c);
        else
            mState = State_Failed;
    }
    return mState != State_Done && mState != State_Failed;
}

size_t ChunkedBody::takeData(const char *bytes, size_t length)
{
    size_t taken = std::min(length, mLeft);
    mLeft -= taken;
    if (mLeft == 0)
        mState = State_DataEnd;
    if (!mData(bytes, taken))
        mState = State_Done;
    return taken;
}

void ChunkedBody::endLine()
{
    if (mState == State_Size)
        mState = !readSize() ? State_Failed : mLeft == 0 ? State_Done : State_Data;
    else    // a chunk's data ends with a line end and nothing else
        mState = mLine.empty() || mLine == "\r" ? State_Size : State_Failed;
    mLine.clear();
}

// "1a", "1A;name=value" or "1a \r": hexadecimal digits, then nothing or what may follow.
bool ChunkedBody::readSize()
{
    size_t digits = 0, size = 0;
    for (; digits < mLine.size() && isxdigit((unsigned char)mLine[digits]); digits++) {
        int c = tolower((unsigned char)mLine[digits]);
        size = size * 16 + (size_t)(isdigit(c) ? c - '0' : c - 'a' + 10);
    }
    if (digits == 0 || digits > MaxSizeDigits)
        return false;
    if (digits < mLine.size() && !strchr(";\r \t", mLine[digits]))
        return false;
    mLeft = size;
    return true;
}
