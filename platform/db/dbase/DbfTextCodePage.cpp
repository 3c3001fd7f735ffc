#include "platform/db/dbase/DbfTextCodePage.h"

#include "platform/db/core/CodePages.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/dbase/BinaryFile.h"
#include "platform/db/dbase/DbfFieldCodec.h"
#include "platform/db/dbase/DbfHeader.h"
#include "platform/db/dbase/MemoFile.h"

#include <algorithm>
#include <functional>

namespace {

constexpr char DeletedMark = '*';
// Records are looked at in runs of about this many bytes.
constexpr int64_t ScanRun = 1 << 20;

enum class TTextKind { Ascii, Utf8, Other };

TTextKind KindOf(QByteArrayView text) {
    if (IsUtf8WithNonAscii(text))
        return TTextKind::Utf8;
    return IsAsciiBytes(text) ? TTextKind::Ascii : TTextKind::Other;
}

// A character field's bytes without the blanks and NULs that pad it.
QByteArrayView CharacterText(const char* text, int width) {
    while (width > 0 && (text[width - 1] == ' ' || text[width - 1] == '\0'))
        --width;
    return QByteArrayView(text, width);
}

// Calls look with each live record's bytes until it answers false.
void ForEachLiveRecord(const TBinaryFile& file, const TDbfHeader& header,
                       const std::function<bool(const char*)>& look) {
    const int64_t size = header.RecordSize;
    const int64_t perRun = std::max<int64_t>(1, ScanRun / size);
    QByteArray run;
    for (uint64_t first = 0; first < header.RecordCount; first += uint64_t(perRun)) {
        const int64_t count = std::min<int64_t>(perRun, int64_t(header.RecordCount - first));
        run.resize(qsizetype(count * size));
        file.ReadAt(header.HeaderSize + int64_t(first) * size, run.data(), count * size);
        for (int64_t i = 0; i < count; ++i) {
            const char* bytes = run.constData() + i * size;
            if (bytes[0] != DeletedMark && !look(bytes))
                return;
        }
    }
}

// The kind of all the texts: Other as soon as one is, else Utf8 when one is.
class TTextKinds {
public:
    // False once the answer is Other.
    bool Add(QByteArrayView text) {
        const TTextKind kind = KindOf(text);
        if (kind != TTextKind::Ascii)
            FKind = kind;
        return FKind != TTextKind::Other;
    }
    TTextKind Kind() const { return FKind; }

private:
    TTextKind FKind = TTextKind::Ascii;
};

TTextKind KindOfCharacterFields(const TBinaryFile& file, const TDbfHeader& header) {
    TTextKinds kinds;
    ForEachLiveRecord(file, header, [&](const char* record) {
        for (const TDbfField& field : header.Fields) {
            if (field.Letter == 'C' && !kinds.Add(CharacterText(record + field.Offset, field.Width)))
                return false;
        }
        return true;
    });
    return kinds.Kind();
}

TTextKind KindOfMemos(const TBinaryFile& file, const TDbfHeader& header, TMemoFile& memo) {
    TTextKinds kinds;
    ForEachLiveRecord(file, header, [&](const char* record) {
        for (const TDbfField& field : header.Fields) {
            uint64_t block = 0;
            if (field.Type != TFieldType::ftMemo ||
                !DecodeMemoBlock(record + field.Offset, field.Width, block) || block == 0) {
                continue;
            }
            try {
                if (!kinds.Add(memo.Read(block)))
                    return false;
            } catch (const EDBEngineError&) {
                // A damaged memo is reported where its record is read.
            }
        }
        return true;
    });
    return kinds.Kind();
}

} // namespace

int DbfTextCodePage(const TBinaryFile& file, const TDbfHeader& header, TMemoFile* memo) {
    if (header.LanguageDriver != 0)
        return header.CodePage();
    TTextKind kind = KindOfCharacterFields(file, header);
    if (kind == TTextKind::Ascii && memo)
        kind = KindOfMemos(file, header, *memo);
    return kind == TTextKind::Other ? header.CodePage() : Utf8CodePage;
}
