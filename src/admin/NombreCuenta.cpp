#include "admin/NombreCuenta.h"

namespace admin::NombreCuenta
{

namespace
{

bool baseAdmitida(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' ||
           u == '.' || u == '-';
}

// The combining accents of the Latin alphabet (acute, grave, tilde, diaeresis...).
bool acento(QChar c)
{
    return c.unicode() >= 0x0300 && c.unicode() <= 0x036F;
}

bool esLetra(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

} // namespace

bool valido(const QString &nombre)
{
    // Decomposed, an accented letter is its plain letter and its accents.
    const QString d = nombre.normalized(QString::NormalizationForm_D);
    QChar base;
    for (const QChar c : d) {
        if (acento(c)) {
            if (!esLetra(base))
                return false;
            continue;
        }
        if (!baseAdmitida(c))
            return false;
        base = c;
    }
    return true;
}

QString mensaje()
{
    return QString::fromUtf8("¡Upps lo siento!, el nombre solo puede tener letras (con o sin "
                             "tilde, la ñ también), números, espacios, '.' o '-'");
}

QString plegar(const QString &nombre)
{
    const QString d = nombre.normalized(QString::NormalizationForm_KD);
    QString r;
    r.reserve(d.size());
    for (const QChar c : d) {
        switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Other_Format:
        case QChar::Other_Control:
            break;
        // "Ana Pérez.", "Ana-Pérez" and "Ana Pérez" sit side by side in the
        // sign-in list: punctuation counts as a blank.
        case QChar::Punctuation_Connector:
        case QChar::Punctuation_Dash:
        case QChar::Punctuation_Open:
        case QChar::Punctuation_Close:
        case QChar::Punctuation_InitialQuote:
        case QChar::Punctuation_FinalQuote:
        case QChar::Punctuation_Other:
            r.append(' ');
            break;
        default:
            r.append(c);
        }
    }
    // Upper case first: the dotless i and the long s become I and S there.
    return r.toUpper().toCaseFolded().simplified();
}

bool mismoNombre(const QString &a, const QString &b)
{
    return plegar(a) == plegar(b);
}

} // namespace admin::NombreCuenta
