// The plug-in libbrevanto_muparser.so: form-field formulas over muparser.
#include "platform/expr/FieldFormula.h"
#include "platform/expr/FormulaError.h"
#include "platform/expr/FormulaNumber.h"
#include "platform/expr/MuParserEvaluator.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cmath>
#include <muParser.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// The references' constants are named "#0", "#1", ...: "#" is a name character
// of this parser only, and written text may not contain it, so written text can
// never name them.
constexpr char16_t ReferencePrefix = u'#';

double ReferenceNumber(const TFormulaPart& part) {
    if (!part.Value)
        throw EFormulaError(Format(SReferenceNotResolved, {part.Written}));
    const std::optional<double> value = ReadFormulaNumber(*part.Value);
    if (!value)
        throw EFormulaError(Format(SValueNotNumber, {*part.Value, part.Written}));
    return *value;
}

// Written text reaches the parser as it is: only printable ASCII, without the
// references' prefix.
void CheckWrittenText(const QString& text, qsizetype formulaPosition) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 || c > 0x7E || c == ReferencePrefix)
            throw EFormulaError(
                Format(SInvalidFormulaCharacter, {QString(text[i]), int(formulaPosition + i)}));
    }
}

// The text the parser reads, with the way back from its positions and names to
// the formula as written.
class TParserText {
public:
    explicit TParserText(const TFieldFormula& formula) {
        qsizetype written = 0;
        for (const TFormulaPart& part : formula.Parts()) {
            FPieces.push_back({FText.size(), written, part.IsReference, part.Written});
            if (part.IsReference) {
                FValues.push_back(ReferenceNumber(part));
                FReferences.push_back(part.Written);
                // Blanks keep the name apart from the written text beside it.
                FText += u' ' + QString::fromStdString(ValueName(FValues.size() - 1)) + u' ';
            } else {
                CheckWrittenText(part.Written, written);
                FText += part.Written;
            }
            written += part.Written.size();
        }
        FWrittenSize = written;
    }

    std::string Text() const { return FText.toStdString(); }
    const std::vector<double>& Values() const { return FValues; }
    static std::string ValueName(size_t index) {
        return std::string(1, char(ReferencePrefix)) + std::to_string(index);
    }

    // The position in the written formula of a position in the parser's text.
    qsizetype WrittenPosition(qsizetype position) const {
        for (auto piece = FPieces.rbegin(); piece != FPieces.rend(); ++piece)
            if (position >= piece->ParserStart)
                return piece->IsReference ? piece->WrittenStart
                                          : std::min(piece->WrittenStart + position - piece->ParserStart,
                                                     piece->WrittenStart + piece->Written.size());
        return std::clamp<qsizetype>(position, 0, FWrittenSize);
    }

    // A token of the parser's text as the formula writes it.
    QString WrittenToken(const std::string& token) const {
        for (size_t i = 0; i < FReferences.size(); ++i)
            if (token == ValueName(i))
                return FReferences[i];
        // muparser's unknown tokens may take the blanks after them.
        return QString::fromStdString(token).trimmed();
    }

private:
    struct TPiece {
        qsizetype ParserStart;
        qsizetype WrittenStart;
        bool IsReference;
        QString Written;
    };

    QString FText;
    std::vector<double> FValues;
    // The references as written, in the order of FValues.
    std::vector<QString> FReferences;
    std::vector<TPiece> FPieces;
    qsizetype FWrittenSize = 0;
};

// muparser's message for an error, with its token and position as the formula
// writes them.
QString RejectionMessage(const mu::ParserError& error, const TParserText& text) {
    QString message = QString::fromStdString(mu::ParserErrorMsg::Instance()[error.GetCode()]);
    if (message.isEmpty())
        message = QString::fromStdString(error.GetMsg());
    message.replace(QStringLiteral("$TOK$"), text.WrittenToken(error.GetToken()));
    message.replace(QStringLiteral("$POS$"), QString::number(text.WrittenPosition(error.GetPos())));
    return message;
}

} // namespace

extern "C" Q_DECL_EXPORT double BrevantoEvaluateFormula(const TFieldFormula* written) {
    const TFieldFormula& formula = *written;
    const TParserText text(formula);
    mu::Parser parser;
    parser.DefineNameChars((std::string(parser.ValidNameChars()) + char(ReferencePrefix)).c_str());
    for (size_t i = 0; i < text.Values().size(); ++i)
        parser.DefineConst(TParserText::ValueName(i), text.Values()[i]);
    int count = 0;
    const double* results = nullptr;
    try {
        parser.SetExpr(text.Text());
        results = parser.Eval(count);
    } catch (const mu::ParserError& error) {
        throw EFormulaError(Format(SFormulaRejected, {formula.Written(), RejectionMessage(error, text)}));
    }
    if (count != 1)
        throw EFormulaError(Format(SSeveralResults, {formula.Written(), count}));
    if (!std::isfinite(results[0]))
        throw EFormulaError(Format(SResultNotFinite, {formula.Written()}));
    return results[0];
}
