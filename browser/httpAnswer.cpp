// httpAnswer.cpp - HttpAnswer: reads a web server's status line and headers, and takes the
// body the way they say it is sent.
#include "browser/httpAnswer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

namespace {

// A server's words go to the status line and to standard error: only plain printable
// characters, so that no terminal takes them for commands, and only so many.
std::string plainText(const std::string &text)
{
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        return "";
    std::string plain = text.substr(begin, end + 1 - begin);
    if (plain.size() > HttpAnswer::MaxText)
        plain.resize(HttpAnswer::MaxText);
    for (char &c : plain) {
        if ((unsigned char)c < 0x20 || (unsigned char)c >= 0x7f)
            c = '?';
    }
    return plain;
}

bool isBlankLine(const std::string &text)
{
    return text.empty() || text == "\r";
}

// The value of a header line named name (with its colon, in any case), plain.
bool headerValue(const std::string &line, const char *name, std::string *value)
{
    size_t size = strlen(name);
    if (line.size() < size || strncasecmp(line.c_str(), name, size) != 0)
        return false;
    *value = plainText(line.substr(size));
    return true;
}

// A length of at most 18 digits and nothing else; -1 for any other text.
long long decimalLength(const std::string &text)
{
    if (text.empty() || text.size() > 18
        || !std::all_of(text.begin(), text.end(), [](char c) { return isdigit((unsigned char)c); }))
        return -1;
    return std::stoll(text);
}

} // namespace

HttpAnswer::HttpAnswer(const LineSink &body, size_t maxLine)
    : mLines(body, maxLine),
      mChunks([this](const char *bytes, size_t length) { return mLines.feed(bytes, length); }),
      mMaxLine(maxLine)
{
}

bool HttpAnswer::feed(const char *bytes, size_t length)
{
    size_t at = 0;
    while (at < length && (mPart == Part_First || mPart == Part_Headers))
        at += takeHead(bytes + at, length - at);
    if (mPart == Part_Body && at < length && !takeBody(bytes + at, length - at))
        mPart = Part_Done;
    return mPart != Part_Done;
}

// Reads the head up to the end of a line, or of what decides whether it has one at all; how
// many bytes it took.
size_t HttpAnswer::takeHead(const char *bytes, size_t length)
{
    size_t at = 0;
    while (at < length) {
        char c = bytes[at++];
        if (c == '\n') {
            if (!endHeadLine())
                mPart = Part_Done;
            return at;
        }
        if (mHeadLine.size() < mMaxLine)
            mHeadLine.push_back(c);
        if (mPart == Part_First && mHeadLine.size() == 5 && mHeadLine != "HTTP/") {
            // A file served as it is: what was read of its first line is a line of it.
            mPart = Part_Body;
            if (!takeBody(mHeadLine.data(), mHeadLine.size()))
                mPart = Part_Done;
            return at;
        }
    }
    return at;
}

bool HttpAnswer::endHeadLine()
{
    std::string line;
    line.swap(mHeadLine);
    if (mPart == Part_First && line.compare(0, 5, "HTTP/") != 0) {
        mPart = Part_Body;      // a first line shorter than a status line's start
        line.push_back('\n');
        return takeBody(line.data(), line.size());
    }
    if (mPart == Part_First) {
        readStatusLine(line);
        mPart = Part_Headers;
        return true;
    }
    if (!isBlankLine(line)) {
        readHeader(line);
        return true;
    }
    return endHead();
}

// The body of an error or a redirect lists no servers, and one sent in a coding we do not
// read would be scanned as garbage.
bool HttpAnswer::endHead()
{
    mPart = Part_Body;
    if (!isPage())
        return false;
    if (!mCoding.empty() && strcasecmp(mCoding.c_str(), "chunked") != 0) {
        mFault = "Transfer-Encoding \"" + mCoding + "\" not supported";
        return false;
    }
    if (!mCoding.empty())
        mFraming = Framing_Chunked;
    else if (mLength >= 0)
        mFraming = Framing_Length;
    return mFraming != Framing_Length || mLength > 0;
}

bool HttpAnswer::takeBody(const char *bytes, size_t length)
{
    switch (mFraming) {
    case Framing_Close:
        break;
    case Framing_Length:
        length = (size_t)std::min((long long)length, mLength);
        mLength -= (long long)length;
        return mLines.feed(bytes, length) && mLength > 0;
    case Framing_Chunked:
        return mChunks.feed(bytes, length);
    }
    return mLines.feed(bytes, length);
}

// "HTTP/1.1 404 Not Found": the version, then three digits and the server's words.
void HttpAnswer::readStatusLine(const std::string &text)
{
    size_t blank = text.find(' ');
    std::string rest = plainText(blank == std::string::npos ? "" : text.substr(blank));
    bool threeDigits = rest.size() >= 3 && isdigit((unsigned char)rest[0])
                       && isdigit((unsigned char)rest[1]) && isdigit((unsigned char)rest[2])
                       && (rest.size() == 3 || rest[3] == ' ');
    mStatusLine = true;
    mStatus = threeDigits ? (rest[0] - '0') * 100 + (rest[1] - '0') * 10 + (rest[2] - '0') : -1;
    mStatusText = rest.empty() ? plainText(text) : rest;
}

void HttpAnswer::readHeader(const std::string &text)
{
    std::string value;
    if (mLocation.empty() && headerValue(text, "Location:", &value))
        mLocation = value;
    else if (mCoding.empty() && headerValue(text, "Transfer-Encoding:", &value))
        mCoding = value;
    else if (mLength < 0 && headerValue(text, "Content-Length:", &value))
        mLength = decimalLength(value);
}

bool HttpAnswer::succeeded(std::string *reason) const
{
    if (mChunks.failed())
        *reason = "Chunked answer that cannot be read";
    else if (!mFault.empty())
        *reason = mFault;
    else if (!mStatusLine || isPage())
        return true;
    else
        *reason = mStatusText;
    if (mStatus >= 300 && mStatus <= 399 && !mLocation.empty())
        *reason += ", now at " + mLocation;
    return false;
}
