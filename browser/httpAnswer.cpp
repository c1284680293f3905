// httpAnswer.cpp - HttpAnswer: reads a web server's status line and headers, passes the
// body's lines on.
#include "browser/httpAnswer.h"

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
    return text == "\n" || text == "\r\n" || text == "\r";
}

} // namespace

bool HttpAnswer::line(const char *text, size_t length)
{
    std::string line(text, length);
    switch (mPart) {
    case Part_First:
        if (line.compare(0, 5, "HTTP/") != 0) {
            mPart = Part_Body;      // a file served as it is: its first line is a line of it
            return mBody(text, length);
        }
        readStatusLine(line);
        mPart = Part_Headers;
        return true;
    case Part_Headers:
        if (!isBlankLine(line)) {
            readHeader(line);
            return true;
        }
        mPart = Part_Body;
        return isPage();    // the body of an error or a redirect lists no servers
    case Part_Body:
        break;
    }
    return mBody(text, length);
}

// "HTTP/1.1 404 Not Found": the version, then three digits and the server's words.
void HttpAnswer::readStatusLine(const std::string &text)
{
    size_t blank = text.find(' ');
    std::string rest = plainText(blank == std::string::npos ? "" : text.substr(blank));
    bool threeDigits = rest.size() >= 3 && isdigit((unsigned char)rest[0])
                       && isdigit((unsigned char)rest[1]) && isdigit((unsigned char)rest[2])
                       && (rest.size() == 3 || rest[3] == ' ');
    mStatus = threeDigits ? (rest[0] - '0') * 100 + (rest[1] - '0') * 10 + (rest[2] - '0') : -1;
    mStatusText = rest.empty() ? plainText(text) : rest;
}

void HttpAnswer::readHeader(const std::string &text)
{
    static const char name[] = "Location:";
    const size_t size = sizeof name - 1;
    if (mLocation.empty() && text.size() > size && strncasecmp(text.c_str(), name, size) == 0)
        mLocation = plainText(text.substr(size));
}

bool HttpAnswer::succeeded(std::string *reason) const
{
    if (mStatus == 0 || isPage())
        return true;
    *reason = mStatusText;
    if (mStatus >= 300 && mStatus <= 399 && !mLocation.empty())
        *reason += ", now at " + mLocation;
    return false;
}
