// Project files (*.qbx): a 64-byte header, then the stored inputs as raw
// little-endian values. Texts are Windows-1252, the logo is a complete JPEG
// file, the numbers are in the record's English units whatever Units says.

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/Cp1252.h"
#include "engine/FileBytes.h"
#include "engine/Float80.h"
#include "engine/GBClasses.h"

namespace {

const char* const Signature = "Quorvanestead Zirav Uzod";
const char* const FileVersion = "0.92";
constexpr size_t SignatureCapacity = 50;
constexpr size_t VersionCapacity = 12;
constexpr size_t HeaderSize = 64;
constexpr size_t MaxTextBytes = 255;
// A project holds a few texts and a logo; anything far larger is no project
// (and reading it would take memory and time for nothing).
constexpr uint64_t MaxFileSize = 64ull * 1024 * 1024;

constexpr long double Version091 = 0.91L; // first version with Mux, Muy
constexpr long double Version092 = 0.92L; // first version with Qu, BeamLength

const char* const WrongFormat = "Wrong file format";

[[noreturn]] void ThrowWrongFormat() {
    throw EFormatError(WrongFormat);
}

// --- Writing ----------------------------------------------------------------

class TWriter {
public:
    std::vector<uint8_t> Bytes;

    void Byte(uint8_t v) { Bytes.push_back(v); }
    void Int32(int32_t v) { Unsigned(static_cast<uint32_t>(v), 4); }
    void Int64(int64_t v) { Unsigned(static_cast<uint64_t>(v), 8); }
    void Float80(long double v) {
        const TFloat80Bytes b = EncodeFloat80(v);
        Bytes.insert(Bytes.end(), b.begin(), b.end());
    }
    void Date(double v) { Unsigned(std::bit_cast<uint64_t>(v), 8); }
    void ShortString(const char* text, size_t capacity) {
        const size_t len = std::strlen(text);
        Byte(static_cast<uint8_t>(len));
        for (size_t i = 0; i < capacity; ++i)
            Byte(i < len ? static_cast<uint8_t>(text[i]) : 0);
    }
    // A text as Windows-1252 bytes with a 16-bit count.
    void Text(const std::string& utf8, const char* fieldName) {
        const std::optional<std::string> bytes = Utf8ToCp1252(utf8);
        if (!bytes)
            throw EGBError(std::string("The ") + fieldName +
                           " contains characters that a project file cannot hold. "
                           "Please remove them and save again.");
        if (bytes->size() > MaxTextBytes)
            throw EGBError(std::string("The ") + fieldName + " is too long to be saved (" +
                           std::to_string(bytes->size()) + " characters; at most " +
                           std::to_string(MaxTextBytes) + ").");
        Unsigned(bytes->size(), 2);
        Bytes.insert(Bytes.end(), bytes->begin(), bytes->end());
    }

private:
    void Unsigned(uint64_t v, int width) { AppendLittleEndian(Bytes, v, width); }
};

// --- Reading ------------------------------------------------------------------

// A cursor over the file's bytes; running past the end means the file is
// damaged or cut short.
class TReader {
public:
    explicit TReader(const std::vector<uint8_t>& bytes) : Data_(bytes) {}

    size_t Remaining() const { return Data_.size() - Pos_; }
    const uint8_t* Take(size_t n) {
        if (n > Remaining()) ThrowWrongFormat();
        const uint8_t* p = Data_.data() + Pos_;
        Pos_ += n;
        return p;
    }
    uint8_t Byte() { return *Take(1); }
    int32_t Int32() { return static_cast<int32_t>(Unsigned(4)); }
    int64_t Int64() { return static_cast<int64_t>(Unsigned(8)); }
    long double Float80() { return DecodeFloat80(Take(10)); }
    double Date() { return std::bit_cast<double>(Unsigned(8)); }
    // A short string of the given capacity; a length beyond it is damage.
    std::string ShortString(size_t capacity) {
        const uint8_t len = Byte();
        const uint8_t* area = Take(capacity);
        if (len > capacity) ThrowWrongFormat();
        return std::string(reinterpret_cast<const char*>(area), len);
    }
    // A text ends at its first zero byte.
    std::string Text() {
        const size_t n = size_t(Unsigned(2));
        if (n > MaxTextBytes) ThrowWrongFormat();
        const uint8_t* p = Take(n);
        const size_t len = std::find(p, p + n, uint8_t(0)) - p;
        return Cp1252ToUtf8(std::string(reinterpret_cast<const char*>(p), len));
    }

private:
    uint64_t Unsigned(int width) { return ReadLittleEndian(Take(size_t(width)), width); }
    const std::vector<uint8_t>& Data_;
    size_t Pos_ = 0;
};

// The version text as a number; 998 (newer than anything) when it is none.
long double VersionNumber(const std::string& text) {
    long double v = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first < last && *first == ' ')
        ++first;
    while (last > first && last[-1] == ' ')
        --last;
    const auto [end, ec] = std::from_chars(first, last, v, std::chars_format::fixed);
    if (ec != std::errc() || end != last || first == last || !std::isfinite(v)) return 998.0L;
    return v;
}

} // namespace

void TGBData::SaveToFile(const std::filesystem::path& fileName) const {
    TWriter w;
    w.ShortString(Signature, SignatureCapacity);
    w.ShortString(FileVersion, VersionCapacity);
    w.Text(Organization, "organization");
    if (Logo) {
        const std::vector<uint8_t>& jpeg = Logo->Data();
        w.Int64(static_cast<int64_t>(jpeg.size()));
        w.Bytes.insert(w.Bytes.end(), jpeg.begin(), jpeg.end());
    } else {
        w.Int64(0);
    }
    w.Text(ProjectName, "project name");
    w.Text(JobNumber, "job number");
    w.Text(DesignedBy, "designer's name");
    w.Date(DesignDate);
    w.Byte(Units);
    w.Byte(RebarStandard);
    for (long double v : {Vux, Tu, Pu, BeamWidth, BeamDepth, Fc, Fy, Qu, BeamLength})
        w.Float80(v);
    for (int32_t v : {TopBarSize, TopBarCount, BottomBarSize, BottomBarCount, StirrupBarSize,
                      TorsionBarSize, TorsionBarCount, SkinBarSize, SkinBarCount})
        w.Int32(v);
    for (long double v : {StirrupSpacing, ClearCover, Mux, Muy})
        w.Float80(v);
    WriteFileAtomically(fileName, w.Bytes);
}

void TGBData::LoadFromFile(const std::filesystem::path& fileName) {
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadFileBytes(fileName, MaxFileSize);
    } catch (const EFileTooLarge&) {
        ThrowWrongFormat(); // far larger than any project
    }
    TReader r(bytes);

    if (bytes.size() < HeaderSize) ThrowWrongFormat();
    const std::string signature = r.ShortString(SignatureCapacity);
    const long double version = VersionNumber(r.ShortString(VersionCapacity));
    if (signature != Signature || !(version <= Version092)) ThrowWrongFormat();

    // Everything is read into a copy; the record changes only when the whole
    // file was read. Items an older version lacks keep their present values.
    TGBInputs in = *this;
    in.Organization = r.Text();
    const int64_t pictureSize = r.Int64();
    if (pictureSize > 0) {
        if (uint64_t(pictureSize) > r.Remaining()) ThrowWrongFormat();
        const uint8_t* p = r.Take(size_t(pictureSize));
        try {
            in.Logo = TJpegImage::FromBytes(std::vector<uint8_t>(p, p + pictureSize));
        } catch (const EJpegError& e) {
            throw EFormatError("The logo of the project \"" + fileName.string() +
                               "\" could not be read: " + e.what());
        }
    } else {
        in.Logo.reset();
    }
    in.ProjectName = r.Text();
    in.JobNumber = r.Text();
    in.DesignedBy = r.Text();
    in.DesignDate = r.Date();
    in.Units = r.Byte();
    in.RebarStandard = r.Byte();
    if (in.Units > 1 || in.RebarStandard >= RebarStandardCount) ThrowWrongFormat();
    for (long double* v : {&in.Vux, &in.Tu, &in.Pu, &in.BeamWidth, &in.BeamDepth, &in.Fc, &in.Fy})
        *v = r.Float80();
    if (version >= Version092) {
        in.Qu = r.Float80();
        in.BeamLength = r.Float80();
    }
    for (int32_t* v : {&in.TopBarSize, &in.TopBarCount, &in.BottomBarSize, &in.BottomBarCount,
                       &in.StirrupBarSize, &in.TorsionBarSize, &in.TorsionBarCount, &in.SkinBarSize,
                       &in.SkinBarCount})
        *v = r.Int32();
    in.StirrupSpacing = r.Float80();
    in.ClearCover = r.Float80();
    if (version >= Version091) {
        in.Mux = r.Float80();
        in.Muy = r.Float80();
    }
    static_cast<TGBInputs&>(*this) = std::move(in);
}

void TGBData::SetLogo(const TJpegImage* picture) {
    if (picture)
        Logo = *picture;
    else
        Logo.reset();
}

void TGBData::LoadLogoFromFile(const std::filesystem::path& fileName) {
    Logo = TJpegImage::FromFile(fileName);
}
