#include "presets/PresetXmlReader.h"

#include <cerrno>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace harrowvane::ui::presets
{
namespace
{
bool isNameChar (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || c == '_' || c == '-' || c == ':' || c == '.';
}

bool isSpace (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool startsWith (const char* p, const char* prefix) noexcept
{
    return std::strncmp (p, prefix, std::strlen (prefix)) == 0;
}

bool startsWithIgnoringCase (const char* p, const char* prefix) noexcept
{
    for (; *prefix != 0; ++p, ++prefix)
    {
        const char lower = (*p >= 'A' && *p <= 'Z') ? (char) (*p - 'A' + 'a') : *p;

        if (lower != *prefix)
            return false;
    }

    return true;
}

// "<?xml" followed by white space or the end of the instruction; "<?xml-stylesheet" is not one.
bool isXmlDeclaration (const char* p) noexcept
{
    return startsWith (p, "<?xml") && (isSpace (p[5]) || startsWith (p + 5, "?>"));
}

int hexValue (char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// p points at '&'. Returns the position after a predefined or numeric character reference,
// or null when there is none: any other entity would need a declaration.
const char* skipCharacterReference (const char* p) noexcept
{
    ++p;

    for (const auto* named : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        if (startsWithIgnoringCase (p, named))
            return p + std::strlen (named);

    if (*p != '#')
        return nullptr;

    ++p;
    const bool hex = (*p == 'x' || *p == 'X');

    if (hex)
        ++p;

    std::uint32_t value = 0;
    int digits = 0;

    for (;; ++p, ++digits)
    {
        const int digit = hex ? hexValue (*p) : ((*p >= '0' && *p <= '9') ? *p - '0' : -1);

        if (digit < 0)
            break;

        if (digits >= (hex ? 8 : 12))
            return nullptr;

        value = value * (hex ? 16u : 10u) + (std::uint32_t) digit;

        if (value > 0x10FFFF)
            return nullptr;
    }

    if (digits == 0 || *p != ';' || value == 0 || (value >= 0xD800 && value <= 0xDFFF))
        return nullptr;

    return p + 1;
}
} // namespace

#if defined(_WIN32)
bool readPresetFileBytes (const juce::File& file, juce::MemoryBlock& bytes)
{
    bytes.reset();

    if (file.getFullPathName().isEmpty())
        return false;

    // A directory does not open without backup semantics, and a pipe that is busy fails rather
    // than waits; what did open is read only when it is a file on a disk (not a console, a
    // printer or a pipe), so nothing swapped in between a check and the open gets through.
    const auto handle = ::CreateFileW (file.getFullPathName().toWideCharPointer(),
                                       GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr,
                                       OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL,
                                       nullptr);

    if (handle == INVALID_HANDLE_VALUE)
        return false;

    LARGE_INTEGER size {};
    bool ok = ::GetFileType (handle) == FILE_TYPE_DISK && ::GetFileSizeEx (handle, &size) != 0
        && size.QuadPart <= (LONGLONG) maxPresetBytes;

    if (ok)
    {
        // The file may grow between the size check and the read: read one byte past the limit.
        constexpr auto capacity = (size_t) maxPresetBytes + 1;
        bytes.setSize (capacity);
        size_t total = 0;

        while (total < capacity)
        {
            DWORD count = 0;

            if (::ReadFile (handle, static_cast<char*> (bytes.getData()) + total, (DWORD) (capacity - total), &count, nullptr) == 0)
            {
                ok = false;
                break;
            }

            if (count == 0)
                break;

            total += (size_t) count;
        }

        ok = ok && total <= (size_t) maxPresetBytes;
        bytes.setSize (ok ? total : 0);
    }

    ::CloseHandle (handle);
    return ok;
}
#else
bool readPresetFileBytes (const juce::File& file, juce::MemoryBlock& bytes)
{
    bytes.reset();

    if (file.getFullPathName().isEmpty())
        return false;

    // Opening a named pipe for reading waits for a writer, and a device never ends: the file is
    // opened without waiting and read only when the opened object is a regular file, so that
    // nothing swapped in between a check and the open gets through.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

    if (fd < 0)
        return false;

    struct stat info
    {
    };
    bool ok = ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode) && info.st_size <= maxPresetBytes;

    if (ok)
    {
        // The file may grow between the size check and the read: read one byte past the limit.
        constexpr auto capacity = (size_t) maxPresetBytes + 1;
        bytes.setSize (capacity);
        size_t total = 0;

        while (total < capacity)
        {
            const auto count = ::read (fd, static_cast<char*> (bytes.getData()) + total, capacity - total);

            if (count < 0 && errno == EINTR)
                continue;

            if (count <= 0)
            {
                ok = count == 0;
                break;
            }

            total += (size_t) count;
        }

        ok = ok && total <= (size_t) maxPresetBytes;
        bytes.setSize (ok ? total : 0);
    }

    ::close (fd);
    return ok;
}
#endif

juce::String presetTextFromBytes (const juce::MemoryBlock& bytes)
{
    return juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize());
}

bool hasSafePresetStructure (const juce::String& text, int maxDepth)
{
    const char* p = text.toRawUTF8();
    int depth = 0;

    // The declaration may only open the text, after white space at most.
    const char* declarationStart = p;

    while (isSpace (*declarationStart))
        ++declarationStart;

    while (*p != 0)
    {
        if (*p != '<')
        {
            if (depth == 0)
            {
                // Only white space may stand between the declarations and the document element.
                if (! isSpace (*p))
                    return false;

                ++p;
            }
            else if (*p == '&')
            {
                p = skipCharacterReference (p);

                if (p == nullptr)
                    return false;
            }
            else
            {
                ++p;
            }

            continue;
        }

        if (startsWith (p, "<!--"))
        {
            const auto* end = std::strstr (p + 4, "-->");

            if (end == nullptr)
                return false;

            p = end + 3;
            continue;
        }

        if (startsWith (p, "<?"))
        {
            // After a processing instruction inside an element the framework's parser rolls back
            // to before it and never gets further; none is needed anywhere but the declaration.
            if (p != declarationStart || ! isXmlDeclaration (p))
                return false;

            const auto* end = std::strstr (p + 2, "?>");

            if (end == nullptr)
                return false;

            p = end + 2;
            continue;
        }

        if (startsWith (p, "<![CDATA["))
        {
            const auto* end = depth > 0 ? std::strstr (p + 9, "]]>") : nullptr;

            if (end == nullptr)
                return false;

            p = end + 3;
            continue;
        }

        if (p[1] == '!')
            return false; // a document type or other declaration

        if (p[1] == '/')
        {
            if (depth == 0)
                return false;

            p += 2;

            while (isNameChar (*p))
                ++p;

            while (isSpace (*p))
                ++p;

            if (*p != '>')
                return false;

            ++p;

            if (--depth == 0)
                return true;

            continue;
        }

        // A start tag.
        ++p;

        if (! isNameChar (*p) || ++depth > maxDepth)
            return false;

        while (isNameChar (*p))
            ++p;

        for (;;)
        {
            while (isSpace (*p))
                ++p;

            if (p[0] == '/' && p[1] == '>')
            {
                p += 2;
                --depth;
                break;
            }

            if (*p == '>')
            {
                ++p;
                break;
            }

            if (! isNameChar (*p))
                return false;

            while (isNameChar (*p))
                ++p;

            while (isSpace (*p))
                ++p;

            if (*p != '=')
                return false;

            ++p;

            while (isSpace (*p))
                ++p;

            const char quote = *p;

            if (quote != '"' && quote != '\'')
                return false;

            ++p;

            while (*p != quote)
            {
                if (*p == 0 || *p == '<')
                    return false;

                if (*p == '&')
                {
                    p = skipCharacterReference (p);

                    if (p == nullptr)
                        return false;
                }
                else
                {
                    ++p;
                }
            }

            ++p;
        }

        if (depth == 0)
            return true; // an empty document element
    }

    return false; // no document element, or it never ends
}

std::unique_ptr<juce::XmlElement> parsePresetXml (const juce::String& text)
{
    if ((juce::int64) text.getNumBytesAsUTF8() > maxPresetBytes || ! hasSafePresetStructure (text))
        return {};

    // Parsing from text, not from the file, also keeps the parser from opening files that a
    // document might name.
    return juce::parseXML (text);
}

std::unique_ptr<juce::XmlElement> parsePresetFile (const juce::File& file)
{
    juce::MemoryBlock bytes;

    if (! readPresetFileBytes (file, bytes))
        return {};

    return parsePresetXml (presetTextFromBytes (bytes));
}
} // namespace harrowvane::ui::presets
