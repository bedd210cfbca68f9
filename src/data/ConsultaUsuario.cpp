/*
 * Turns a list query typed by a user into SQL text plus bound values, and refuses what goes beyond
 * reading. A single pass of the reader copies the text to the output, swaps the search marker for
 * placeholders, and cuts the text into pieces. The checks that follow look at those pieces and not
 * at the raw text, so words inside literals and comments cannot be taken for commands. Reading
 * must therefore succeed before any check runs, and the prepared statement counts only when the
 * whole chain returns true. The same reader also serves callers that want just the pieces with
 * their positions. The remaining functions word the refusals in Spanish, including those built
 * from an SQLite action code or a server's error message.
 */
#include "data/ConsultaUsuario.h"

#include "data/TextoArchivo.h"

#include <QHash>
#include <QLocale>
#include <QPair>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <sqlite3.h>

#include <algorithm>

#include <vector>

namespace data
{
namespace ConsultaUsuario
{

namespace
{

// Matched exactly, with its capitals and blanks: "<valor a buscar>" is read as ordinary symbols
// and words. Inside a quoted name it is copied as it stands and no value is bound.
const QString kMarca = QStringLiteral("<Valor a Buscar>");

// What a list needs: reading, comparing, formatting, counting. A name missing
// here is refused even when harmless; a designer who needs it asks for it.
const QSet<QString> &funcionesPermitidas()
{
    // Entries must be in lower case, because funcionPermitida lowers the name before it looks
    // here. A capital letter in an entry would make it unreachable.
    static const QSet<QString> nombres = {
        // aggregates and windows
        "count", "sum", "avg", "min", "max", "total", "group_concat", "string_agg", "array_agg",
        "bool_and", "bool_or", "every", "row_number", "rank", "dense_rank", "percent_rank",
        "cume_dist", "ntile", "lag", "lead", "first_value", "last_value", "nth_value",
        "percentile_cont", "percentile_disc", "mode",
        // text
        "lower", "upper", "initcap", "length", "char_length", "character_length", "octet_length",
        "substr", "substring", "left", "right", "trim", "ltrim", "rtrim", "btrim", "lpad", "rpad",
        "replace", "translate", "reverse", "repeat", "concat", "concat_ws", "position", "strpos",
        "instr", "split_part", "format", "printf", "ascii", "chr", "char", "unicode", "hex",
        "quote", "like", "glob", "regexp_replace", "unaccent", "zuv_plegar", "to_char", "to_number",
        "to_date", "to_timestamp", "array_to_string", "string_to_array", "unnest", "md5",
        "regexp_match", "regexp_matches", "regexp_split_to_array", "starts_with", "overlay",
        "array_length", "cardinality", "array_position",
        // numbers
        "abs", "round", "ceil", "ceiling", "floor", "trunc", "mod", "div", "power", "pow", "sqrt",
        "sign", "random", "randomblob", "zeroblob",
        // NULL and choices
        "coalesce", "nullif", "ifnull", "iif", "greatest", "least", "cast", "typeof",
        // dates; SQLite reports CURRENT_DATE and its kin as calls of these names
        "now", "date", "time", "datetime", "julianday", "strftime", "unixepoch", "date_part",
        "date_trunc", "extract", "age", "make_date", "make_time", "make_timestamp", "current_date",
        "current_time", "current_timestamp", "localtime", "localtimestamp", "clock_timestamp",
        "statement_timestamp", "transaction_timestamp", "date_bin", "justify_days", "justify_hours",
        "justify_interval", "isfinite",
        // rows and harmless session facts
        "generate_series", "current_setting", "pg_backend_pid", "pg_sleep"};
    return nombres;
}

// SQL words that may stand before "(" without being a call: subqueries,
// lists, conditions, joins, window clauses and type names with a size.
const QSet<QString> &construcciones()
{
    // Compared with the lowered text of unquoted words, so entries are in lower case. A quoted
    // "select" followed by "(" is a name and gets no pass from this list.
    static const QSet<QString> palabras = {
        "select", "from", "where", "and", "or", "not", "in", "exists", "any", "some", "all",
        "values", "row", "array", "as", "on", "using", "join", "lateral", "union", "intersect",
        "except", "when", "then", "else", "case", "by", "having", "limit", "offset", "distinct",
        "between", "like", "ilike", "glob", "regexp", "match", "to", "escape", "materialized",
        "group", "is", "zone", "overlaps", "only", "over", "filter", "first", "next",
        // types with a size
        "varchar", "character", "varying", "nchar", "numeric", "decimal", "dec", "timestamp",
        "interval", "second", "bit", "float"};
    return palabras;
}

// Marcador is a search marker standing on its own. One found inside a literal leaves a single
// Literal piece, although it still binds a value.
enum class Clase { Palabra, Citado, Literal, Numero, Simbolo, Marcador };

// One unit of the query as the checks see it. A Literal keeps no text, so nothing a user quotes
// can match a keyword or a function name.
struct Pieza {
    Pieza(Clase c, const QString &t, const QString &e = QString()) : clase(c), texto(t), escrito(e)
    {
    }
    Clase clase;
    QString texto;   // Palabra: in lower case; Citado: as written; Simbolo: the character
    QString escrito; // Palabra: as written
    int inicio = 0;  // where it stands in the text read, and how long it is there
    int largo = 0;
};

// Just these four blanks. Other control characters, such as a form feed, reach the refusal in
// leerPieza.
bool espacio(QChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Anything from 0x80 up counts as a letter, as both databases read it, so "año" or "Contraseña"
// stays one word. A non-breaking space pasted into the query becomes part of a name too.
bool inicioNombre(QChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c.unicode() >= 0x80;
}

// A "$" may continue a name but not begin one: "a$b" is one word, while "$1" goes to the branches
// that deal with "$".
bool parteNombre(QChar c)
{
    return inicioNombre(c) || (c >= '0' && c <= '9') || c == '$';
}

// ASCII digits only, unlike QChar::isDigit; digits of other scripts lie above 0x80 and so belong
// to names.
bool digito(QChar c)
{
    return c >= '0' && c <= '9';
}

// Reads the query once from left to right. It keeps references to the text, the searched value and
// both outputs, so all four must outlive it, and it appends to the outputs without clearing them.
// Call leer() once; after true use piezas(), after false use error() and ignore the outputs, which
// hold whatever was written before the stop.
class Lector
{
public:
    Lector(const QString &sql, Dialecto d, const QString &valorBuscar, QString &sentencia,
           QVariantList &valores)
        : m_sql(sql), m_pg(d == Dialecto::Postgresql), m_valor(valorBuscar), m_salida(sentencia),
          m_valores(valores)
    {
    }

    // Walks the whole text; false with `m_error` set on anything it cannot read surely.
    bool leer()
    {
        while (m_i < m_sql.size()) {
            const int inicio = m_i;
            const size_t antes = m_piezas.size();
            if (!leerPieza())
                return false;
            // Blanks and comments add no piece, so the size tells whether there is something to
            // place. In "a  b" the pieces get start 0 and start 3, both with length 1. Were
            // leerPieza to add two pieces at once, the first would keep start 0 and length 0.
            if (m_piezas.size() > antes) {
                m_piezas.back().inicio = inicio;
                m_piezas.back().largo = m_i - inicio;
            }
        }
        return true;
    }

    const std::vector<Pieza> &piezas() const { return m_piezas; }
    const QString &error() const { return m_error; }

private:
    // Reads what starts at m_i: at most one piece.
    bool leerPieza()
    {
        // The order of the branches matters: comments and the marker are tried before "-", "/" and
        // "<" can pass as plain symbols, and a dot followed by a digit is a number before it is a
        // separator. At the end of the text `s` is a null character, which matches none of the
        // tests.
        const QChar c = m_sql.at(m_i);
        const QChar s = m_i + 1 < m_sql.size() ? m_sql.at(m_i + 1) : QChar();
        if (espacio(c)) {
            m_salida += c;
            ++m_i;
        } else if (c == '-' && s == '-') {
            // The line break itself is left for the next round, which copies it as a blank.
            while (m_i < m_sql.size() && m_sql.at(m_i) != '\n' && m_sql.at(m_i) != '\r')
                ++m_i;
            // A blank takes the comment's place so the words on either side do not join. Since no
            // comment reaches the output, the server has no comment boundaries to judge for
            // itself.
            m_salida += ' ';
        } else if (c == '/' && s == '*') {
            if (!comentario())
                return false;
        } else if (m_sql.mid(m_i, kMarca.size()) == kMarca) {
            // The value goes in before marcador() is called, because PostgreSQL's number is the
            // size of the list: the first marker gives $1, the second $2. The same value is added
            // again for every marker, so values and placeholders match one to one.
            m_valores << m_valor;
            m_salida += marcador();
            m_piezas.push_back({Clase::Marcador, kMarca});
            m_i += kMarca.size();
        } else if (c == '\'') {
            QString contenido;
            if (!literalComun(contenido))
                return false;
            literal(contenido);
        } else if (c == '"') {
            if (!citado('"'))
                return false;
        } else if (!m_pg && c == '[') {
            // Brackets quote a name in SQLite; in PostgreSQL they index arrays and pass as
            // symbols.
            if (!citado(']'))
                return false;
        } else if (!m_pg && c == '`') {
            if (!citado('`'))
                return false;
        } else if (inicioNombre(c)) {
            if (!nombre())
                return false;
        } else if (digito(c) || (c == '.' && digito(s))) {
            if (!numero())
                return false;
        } else if (c == '$' && m_pg) {
            if (!dolares())
                return false;
        } else if (c == ';') {
            // A ";" inside a literal, a quoted name or a comment has been consumed by other
            // branches, and those closing the text were cut by textoLeido, so one seen here
            // separates instructions.
            return falla("La consulta debe ser una sola instrucción.");
        } else if (!m_pg && (c == '?' || c == '$' || c == '@' || (c == ':' && parteNombre(s)))) {
            // A parameter written by the user would take a position in the list of values and
            // shift the ones bound for the markers. For PostgreSQL "?", "@" and ":" are parts of
            // operators and casts, and go through as symbols.
            return falla("La consulta no puede llevar parámetros propios; use <Valor a Buscar>.");
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            return falla("La consulta tiene un carácter de control fuera de un texto.");
        } else {
            // One character per piece: "::" and "||" become two pieces each, so a check for a cast
            // has to look at two colons.
            m_salida += c;
            m_piezas.push_back({Clase::Simbolo, QString(c)});
            ++m_i;
        }
        return true;
    }

    bool falla(const QString &motivo)
    {
        m_error = motivo;
        return false;
    }

    // Must be called right after the value is appended; called before, the first PostgreSQL
    // placeholder would be $0.
    QString marcador() const { return m_pg ? QString("$%1").arg(m_valores.size()) : QString("?"); }

    // PostgreSQL nests block comments; SQLite ends one at the first "*/".
    bool comentario()
    {
        int nivel = 0;
        while (m_i < m_sql.size()) {
            const QStringView dos = QStringView(m_sql).mid(m_i, 2);
            if (dos == u"/*" && (m_pg || nivel == 0)) {
                ++nivel;
                m_i += 2;
            } else if (dos == u"*/") {
                m_i += 2;
                if (--nivel == 0) {
                    m_salida += ' ';
                    return true;
                }
            } else {
                ++m_i;
            }
        }
        return falla("La consulta tiene un comentario sin cerrar.");
    }

    // '...' with '' for a quote; no escape of its own.
    bool literalComun(QString &contenido)
    {
        // Starts with m_i on the opening quote and leaves it just past the closing one.
        // `contenido` receives the bare text: 'a''b' gives a'b. Line breaks inside are kept.
        int j = m_i + 1;
        while (j < m_sql.size()) {
            if (m_sql.at(j) == '\'') {
                if (j + 1 < m_sql.size() && m_sql.at(j + 1) == '\'') {
                    contenido += '\'';
                    j += 2;
                    continue;
                }
                m_i = j + 1;
                return true;
            }
            contenido += m_sql.at(j++);
        }
        return falla("La consulta tiene una comilla sin cerrar.");
    }

    // PostgreSQL's E'...': backslash escapes besides ''.
    bool literalEscapes(QString &contenido)
    {
        // Octal and \x escapes name bytes, not characters, and several may form one character:
        // \xC3\xB1 is "ñ" in UTF-8. Ordinary text gathers in `tramo` and is flushed before each
        // raw byte to keep the order, and the whole is decoded at the closing quote.
        QByteArray bytes;
        QString tramo;
        const auto volcar = [&] {
            bytes += tramo.toUtf8();
            tramo.clear();
        };
        // Reads up to `maximo` hexadecimal digits from `j` without moving it. `largo` says how
        // many were found, so the caller can tell "no digits" from the value zero and advance by
        // itself.
        const auto hexas = [&](int j, int maximo, int &largo) {
            uint v = 0;
            largo = 0;
            while (largo < maximo && j + largo < m_sql.size() &&
                   QStringLiteral("0123456789abcdefABCDEF").contains(m_sql.at(j + largo))) {
                v = v * 16 + uint(QString(m_sql.at(j + largo)).toUInt(nullptr, 16));
                ++largo;
            }
            return v;
        };
        // m_i stands on the E, so the content begins two characters later.
        int j = m_i + 2;
        while (j < m_sql.size()) {
            const QChar c = m_sql.at(j);
            if (c == '\'') {
                if (j + 1 < m_sql.size() && m_sql.at(j + 1) == '\'') {
                    tramo += '\'';
                    j += 2;
                    continue;
                }
                volcar();
                QStringDecoder utf8(QStringDecoder::Utf8);
                contenido = utf8.decode(bytes);
                // Bytes that are not valid UTF-8 are refused, and so is a zero byte, which
                // PostgreSQL cannot store in a text.
                if (utf8.hasError() || bytes.contains('\0'))
                    return falla(
                        "La consulta tiene un texto E'...' que no forma caracteres válidos.");
                m_i = j + 1;
                return true;
            }
            if (c != '\\') {
                tramo += c;
                ++j;
                continue;
            }
            if (j + 1 >= m_sql.size())
                break;
            const QChar e = m_sql.at(j + 1);
            j += 2;
            int largo = 0;
            if (e == 'b')
                tramo += '\b';
            else if (e == 'f')
                tramo += '\f';
            else if (e == 'n')
                tramo += '\n';
            else if (e == 'r')
                tramo += '\r';
            else if (e == 't')
                tramo += '\t';
            else if (e >= '0' && e <= '7') {
                // Up to three octal digits, keeping the low eight bits: \501 is 5*64 + 0*8 + 1 =
                // 321, and 321 & 0xff = 65, the letter A.
                uint v = uint(e.unicode() - '0');
                for (int k = 0;
                     k < 2 && j < m_sql.size() && m_sql.at(j) >= '0' && m_sql.at(j) <= '7'; ++k)
                    v = v * 8 + uint(m_sql.at(j++).unicode() - '0');
                volcar();
                bytes += char(v & 0xff);
            } else if (e == 'x') {
                const uint v = hexas(j, 2, largo);
                // With no digit after it, \x stands for the letter x.
                if (largo == 0) {
                    tramo += e;
                } else {
                    j += largo;
                    volcar();
                    bytes += char(v);
                }
            } else if (e == 'u' || e == 'U') {
                const int cifras = e == 'u' ? 4 : 8;
                const uint v = hexas(j, cifras, largo);
                if (largo != cifras)
                    return falla("La consulta tiene un escape \\u mal escrito en un texto E'...'.");
                j += largo;
                const char32_t punto = v;
                tramo += QString::fromUcs4(&punto, 1);
            } else {
                tramo += e;
            }
        }
        return falla("La consulta tiene una comilla sin cerrar.");
    }

    // A literal goes out as '...'; one holding the marker as 'before' || ? || 'after'.
    void literal(const QString &contenido, const QString &prefijo = QString())
    {
        // The piece is recorded even though its text is dropped: without it the pieces around the
        // literal would look like neighbours, and the checks compare neighbours.
        m_piezas.push_back({Clase::Literal, QString()});
        const auto citar = [](QString t) { return '\'' + t.replace('\'', "''") + '\''; };
        // Literals from E'...' and dollar quotes leave here in the plain form too, so the output
        // has one style of quoting. A prefix such as x is put back before the quote.
        if (!prefijo.isEmpty() || !contenido.contains(kMarca)) {
            m_salida += prefijo + citar(contenido);
            return;
        }
        // n markers give n + 1 parts. '%<Valor a Buscar>%' splits into "%" and "%" and goes out as
        // ('%' || ? || '%'), or with $1 for PostgreSQL. Empty parts are skipped, so a literal
        // holding just the marker becomes (?). The parentheses keep the joined text a single
        // operand, for example after LIKE.
        const QStringList partes = contenido.split(kMarca);
        QStringList piezas;
        for (int k = 0; k < partes.size(); ++k) {
            if (!partes.at(k).isEmpty())
                piezas << citar(partes.at(k));
            if (k + 1 < partes.size()) {
                m_valores << m_valor;
                piezas << marcador();
            }
        }
        m_salida += '(' + piezas.join(" || ") + ')';
    }

    // The output gets the name with its quotes exactly as written, while the piece gets the bare
    // name for the checks: "a""b" is recorded as a"b. A doubled closing mark means one such mark,
    // except for "]", which has no doubled form.
    bool citado(QChar cierre)
    {
        int j = m_i + 1;
        QString contenido;
        while (j < m_sql.size()) {
            if (m_sql.at(j) == cierre) {
                if (cierre != ']' && j + 1 < m_sql.size() && m_sql.at(j + 1) == cierre) {
                    contenido += cierre;
                    j += 2;
                    continue;
                }
                m_salida += m_sql.mid(m_i, j + 1 - m_i);
                m_piezas.push_back({Clase::Citado, contenido});
                m_i = j + 1;
                return true;
            }
            contenido += m_sql.at(j++);
        }
        return falla("La consulta tiene un nombre entre comillas sin cerrar.");
    }

    // Reads a word, or a literal whose prefix is a word. The quote must touch the word for a
    // prefix to count.
    bool nombre()
    {
        int j = m_i;
        while (j < m_sql.size() && parteNombre(m_sql.at(j)))
            ++j;
        // Copied to the output in the user's own letters; the lowered copy serves the comparisons.
        const QString palabra = m_sql.mid(m_i, j - m_i);
        const QString minuscula = palabra.toLower();
        const QChar sigue = j < m_sql.size() ? m_sql.at(j) : QChar();
        if (m_pg && minuscula == "u" && sigue == '&')
            return falla("La consulta escribe un texto o un nombre con códigos (U&); "
                         "escríbalo con sus letras.");
        if (sigue == '\'') {
            QString contenido;
            if (m_pg && minuscula == "e") {
                // Back to the E, where literalEscapes expects to start; the word is one letter
                // long, so that is one place before the quote.
                m_i = j - 1;
                if (!literalEscapes(contenido))
                    return false;
                if (contenido.contains(kMarca))
                    return falla(
                        "El marcador <Valor a Buscar> no puede ir dentro de un texto E'...'.");
                literal(contenido);
                return true;
            }
            // Any other word touching a quote is just a word, and the literal is read in the next
            // round: date'2024-01-31' gives a Palabra and a Literal.
            const bool prefijo = m_pg ? (minuscula == "b" || minuscula == "x" || minuscula == "n")
                                      : minuscula == "x";
            if (prefijo) {
                m_i = j;
                if (!literalComun(contenido))
                    return false;
                literal(contenido, palabra);
                return true;
            }
        }
        m_salida += palabra;
        m_piezas.push_back({Clase::Palabra, minuscula, palabra});
        m_i = j;
        return true;
    }

    // A number ends where it ends; a letter or quote right after it would be
    // read differently by different servers.
    bool numero()
    {
        int j = m_i;
        // Underscores are accepted as digit separators, as in 1_000.
        const auto cifras = [&](const QString &validas) {
            while (j < m_sql.size() && (validas.contains(m_sql.at(j)) || m_sql.at(j) == '_'))
                ++j;
        };
        const QString decimales = "0123456789";
        const QChar base = j + 1 < m_sql.size() ? m_sql.at(j + 1).toLower() : QChar();
        if (m_sql.at(j) == '0' && (base == 'x' || base == 'o' || base == 'b')) {
            j += 2;
            cifras(base == 'x' ? "0123456789abcdefABCDEF" : base == 'o' ? "01234567" : "01");
        } else {
            cifras(decimales);
            if (j < m_sql.size() && m_sql.at(j) == '.') {
                ++j;
                cifras(decimales);
            }
            // The "e" belongs to the number only when a digit follows, with or without a sign:
            // "1e-5" is read whole, while "1e" stops before the "e" and is refused below.
            if (j < m_sql.size() && m_sql.at(j).toLower() == 'e') {
                int k = j + 1;
                if (k < m_sql.size() && (m_sql.at(k) == '+' || m_sql.at(k) == '-'))
                    ++k;
                if (k < m_sql.size() && digito(m_sql.at(k))) {
                    j = k;
                    cifras(decimales);
                }
            }
        }
        // The refusal quotes the number and the character that spoils it: "12abc" is reported as
        // "12a", and "1.2.3" as "1.2.".
        if (j < m_sql.size() && (parteNombre(m_sql.at(j)) || m_sql.at(j) == '\'' ||
                                 m_sql.at(j) == '"' || m_sql.at(j) == '.'))
            return falla(QString("La consulta tiene un número mal escrito (%1).")
                             .arg(Texto::recortado(m_sql.mid(m_i, j + 1 - m_i))));
        m_salida += m_sql.mid(m_i, j - m_i);
        m_piezas.push_back({Clase::Numero, m_sql.mid(m_i, j - m_i)});
        m_i = j;
        return true;
    }

    // $tag$...$tag$ or $$...$$; $1 is a parameter of the store's own.
    bool dolares()
    {
        int j = m_i + 1;
        if (j < m_sql.size() && digito(m_sql.at(j)))
            return falla("La consulta no puede llevar parámetros propios; use <Valor a Buscar>.");
        // The loop stops at "$" explicitly because parteNombre accepts it inside a name and would
        // run past the end of the tag.
        if (j < m_sql.size() && inicioNombre(m_sql.at(j)))
            while (j < m_sql.size() && parteNombre(m_sql.at(j)) && m_sql.at(j) != '$')
                ++j;
        if (j >= m_sql.size() || m_sql.at(j) != '$')
            return falla("La consulta tiene un signo $ suelto.");
        // The tag includes both "$" signs, and the closing one must be identical, capitals
        // included. In $$x$$ the tag is "$$", `j` is 1 and `fin` is 3, so the content is one
        // character long and reading goes on at 5. Nothing inside is an escape; literal() doubles
        // the quotes and handles markers.
        const QString etiqueta = m_sql.mid(m_i, j + 1 - m_i);
        const int fin = m_sql.indexOf(etiqueta, j + 1);
        if (fin < 0)
            return falla("La consulta tiene un texto entre " + etiqueta + " sin cerrar.");
        const QString contenido = m_sql.mid(j + 1, fin - j - 1);
        m_i = fin + etiqueta.size();
        literal(contenido);
        return true;
    }

    const QString &m_sql;
    const bool m_pg;
    const QString &m_valor;
    QString &m_salida;
    QVariantList &m_valores;
    std::vector<Pieza> m_piezas;
    QString m_error;
    // The next character not yet read; a branch that succeeds must move it forward, or leer()
    // would not end.
    int m_i = 0;
};

// An index outside the list gives false, so the checks can look at k - 1 or k + 2 without testing
// the limits first.
bool esSimbolo(const std::vector<Pieza> &p, int k, QChar c)
{
    return k >= 0 && k < int(p.size()) && p[k].clase == Clase::Simbolo && p[k].texto == c;
}

// `palabra` must be given in lower case. A quoted name does not match, whatever it says.
bool esPalabra(const std::vector<Pieza> &p, int k, const char *palabra)
{
    return k >= 0 && k < int(p.size()) && p[k].clase == Clase::Palabra &&
           p[k].texto == QLatin1String(palabra);
}

// The ")" that closes the "(" at `k`; -1 when none does.
int cierre(const std::vector<Pieza> &p, int k)
{
    // Literals and quoted names are single pieces, so a parenthesis inside them does not alter the
    // count.
    int nivel = 0;
    for (int j = k; j < int(p.size()); ++j) {
        if (esSimbolo(p, j, '('))
            ++nivel;
        else if (esSimbolo(p, j, ')') && --nivel == 0)
            return j;
    }
    return -1;
}

// Names of a WITH list given with their columns, "c(x) AS (...)": no call.
QSet<int> nombresConsultasWith(const std::vector<Pieza> &p)
{
    // Holds positions and not names: the same name followed by "(" elsewhere in the query is still
    // checked as a call. Every WITH is examined, nested ones included.
    QSet<int> nombres;
    for (int k = 0; k < int(p.size()); ++k) {
        if (!esPalabra(p, k, "with"))
            continue;
        int j = k + 1;
        if (esPalabra(p, j, "recursive"))
            ++j;
        // In "with a(x) as (select 1), b as (select 2)" `j` starts at 1, the columns close at 4,
        // AS is at 5 and the body runs from 6 to 9. Position 1 is kept, and the comma at 10 moves
        // `j` to 11, where "b" has no columns and is not kept. Anything out of shape ends the
        // list, leaving its names to the ordinary check.
        while (j < int(p.size()) && (p[j].clase == Clase::Palabra || p[j].clase == Clase::Citado)) {
            int sigue = j + 1;
            const bool columnas = esSimbolo(p, sigue, '(');
            if (columnas) {
                const int c = cierre(p, sigue);
                if (c < 0)
                    break;
                sigue = c + 1;
            }
            if (!esPalabra(p, sigue, "as"))
                break;
            if (columnas)
                nombres.insert(j);
            ++sigue;
            if (esPalabra(p, sigue, "not"))
                ++sigue;
            if (esPalabra(p, sigue, "materialized"))
                ++sigue;
            const int fin = esSimbolo(p, sigue, '(') ? cierre(p, sigue) : -1;
            if (fin < 0 || !esSimbolo(p, fin + 1, ','))
                break;
            j = fin + 2;
        }
    }
    return nombres;
}

// For messages and callers that show the name: the user's capitals, without the quotes. A literal
// gives an empty text.
QString nombreEscrito(const Pieza &p)
{
    return p.clase == Clase::Palabra ? p.escrito : p.texto;
}

// A name at `k`, "schema.name" when qualified; `fin` gets the index of its last piece.
QString nombreTabla(const std::vector<Pieza> &p, int k, int *fin)
{
    // Consumes pairs of dot and name, so main."T" yields "main.T" with `fin` two places after `k`.
    // When there is no name at `k`, `fin` is left as it was.
    const auto nombre = [&](int j) {
        return j >= 0 && j < int(p.size()) &&
               (p[j].clase == Clase::Palabra || p[j].clase == Clase::Citado);
    };
    if (!nombre(k))
        return QString();
    QString r = nombreEscrito(p[k]);
    *fin = k;
    while (esSimbolo(p, *fin + 1, '.') && nombre(*fin + 2)) {
        r += '.' + nombreEscrito(p[*fin + 2]);
        *fin += 2;
    }
    return r;
}

// What a statement would write, and where: "INSERT INTO t", "UPDATE t",
// "DELETE FROM t", "MERGE INTO t", SQLite's "REPLACE INTO t", each possibly
// behind a WITH. The table as written, and the command; "" when none.
// Locking clauses (FOR UPDATE) and SELECT ... INTO are left to the
// read-only transaction, which names them itself.
QPair<QString, QString> escrituraEn(const std::vector<Pieza> &p)
{
    for (int k = 0; k < int(p.size()); ++k) {
        if (p[k].clase != Clase::Palabra)
            continue;
        const QString &w = p[k].texto;
        int j = k + 1;
        // SQLite's conflict clause: INSERT OR REPLACE, UPDATE OR IGNORE.
        if ((w == "insert" || w == "update") && esPalabra(p, j, "or"))
            j += 2;
        QString orden;
        // REPLACE and INSERT count only with INTO after them, which leaves the text function
        // replace(...) alone.
        if ((w == "insert" || w == "merge" || w == "replace") && esPalabra(p, j, "into")) {
            orden = w.toUpper();
            ++j;
        } else if (w == "delete" && esPalabra(p, j, "from")) {
            orden = "DELETE";
            ++j;
        } else if (w == "update" && !esPalabra(p, k - 1, "for") && !esPalabra(p, k - 1, "key") &&
                   !esPalabra(p, k - 1, "do")) {
            // UPDATE after FOR or KEY is a locking clause, and after DO it belongs to an ON
            // CONFLICT; neither begins a command of its own.
            orden = "UPDATE";
        }
        if (orden.isEmpty())
            continue;
        if (esPalabra(p, j, "only"))
            ++j;
        int fin = j;
        // UPDATE has no second keyword to confirm it, so SET must follow the table directly, after
        // an alias or after AS and an alias: "UPDATE t SET", "UPDATE t x SET", "UPDATE t AS x
        // SET". Without it, a column called "update" is not taken for a write.
        const QString tabla = nombreTabla(p, j, &fin);
        if (!tabla.isEmpty() && (orden != "UPDATE" || esPalabra(p, fin + 1, "set") ||
                                 esPalabra(p, fin + 2, "set") || esPalabra(p, fin + 3, "set")))
            return {orden, tabla};
    }
    return {};
}

// Every name before "(" is an allowed function or an SQL construct.
QString llamadaNoPermitida(const std::vector<Pieza> &p)
{
    // Returns the first name refused, for the message, or an empty text when all pass.
    const QSet<int> consultasWith = nombresConsultasWith(p);
    for (int k = 0; k < int(p.size()); ++k) {
        const Pieza &pieza = p[k];
        if ((pieza.clase != Clase::Palabra && pieza.clase != Clase::Citado) ||
            !esSimbolo(p, k + 1, '('))
            continue;
        const bool permitida = funcionPermitida(pieza.texto);
        // A qualified name is settled here: the lists of constructs and of WITH names cannot
        // rescue it. pg_catalog.lower(x) passes, while otro.lower(x) is refused and reported with
        // its schema.
        if (esSimbolo(p, k - 1, '.')) {
            // Only the catalogue's own functions by their full name: another
            // schema may hold a function of an allowed name that does anything.
            if (permitida && esPalabra(p, k - 2, "pg_catalog"))
                continue;
            return k >= 2 && (p[k - 2].clase == Clase::Palabra || p[k - 2].clase == Clase::Citado)
                       ? nombreEscrito(p[k - 2]) + '.' + pieza.texto
                       : pieza.texto;
        }
        if (permitida || consultasWith.contains(k))
            continue;
        if (pieza.clase == Clase::Palabra && construcciones().contains(pieza.texto))
            continue;
        // A type with its size, or the columns of an alias.
        if (esPalabra(p, k - 1, "as") || (esSimbolo(p, k - 1, ':') && esSimbolo(p, k - 2, ':')))
            continue;
        return pieza.texto;
    }
    return QString();
}

// Names PostgreSQL may read as a call without "(": after "." a name that is
// no column calls the function of that name with what stands before the
// dot, "(pid).pg_terminate_backend" being pg_terminate_backend(pid). Only
// the server knows which names are functions; allowed ones need no asking.
QStringList nombresTrasPunto(const std::vector<Pieza> &p)
{
    // Plain columns and tables are gathered as well: "t.nombre" contributes "nombre". The result
    // is a list of names to look up, not of faults. Unquoted ones come in lower case, as
    // PostgreSQL folds them, and quoted ones as written; names before "(" are left to
    // llamadaNoPermitida.
    QStringList nombres;
    for (int k = 1; k < int(p.size()); ++k) {
        const Pieza &pieza = p[k];
        if ((pieza.clase != Clase::Palabra && pieza.clase != Clase::Citado) ||
            !esSimbolo(p, k - 1, '.') || esSimbolo(p, k + 1, '(') ||
            funcionPermitida(pieza.texto) || nombres.contains(pieza.texto))
            continue;
        nombres << pieza.texto;
    }
    return nombres;
}

// The statement as the reader takes it: without the blanks around it and the
// ";" after it, a back-quote made a quote when it stands for one. Where it
// starts in `sql` goes to `desde`.
QString textoLeido(const QString &sql, bool comillaInvertida, int *desde = nullptr)
{
    QString r = sql.trimmed();
    if (desde) {
        *desde = 0;
        // Counts the same blanks that trimmed() removes at the front. A text of blanks alone gives
        // an empty result and `desde` equal to its length.
        while (*desde < sql.size() && sql.at(*desde).isSpace())
            ++*desde;
    }
    // One character for one, so positions in the result still match those in `sql` once `desde` is
    // added.
    if (comillaInvertida)
        r.replace('`', '\'');
    // "SELECT 1;;" loses both signs, but a ";" with a comment after it is not at the end and stays
    // for the reader to refuse.
    while (r.endsWith(';'))
        r.chop(1);
    return r;
}

} // namespace

// Cuts the query into pieces without judging what it does: a write or an unlisted function is read
// like anything else. On failure `piezas` is left empty, and `error` may be null.
bool leerPiezas(const QString &sql, bool comillaInvertida, Dialecto dialecto,
                QVector<PiezaLeida> &piezas, QString *error)
{
    int desde = 0;
    const QString texto = textoLeido(sql, comillaInvertida, &desde);
    // The reader keeps a reference to the searched value: one that outlives it.
    const QString sinValor;
    QString sentencia;
    QVariantList valores;
    Lector lector(texto, dialecto, sinValor, sentencia, valores);
    piezas.clear();
    if (!lector.leer()) {
        if (error)
            *error = lector.error();
        return false;
    }
    for (const Pieza &p : lector.piezas()) {
        const ClasePieza clase = p.clase == Clase::Palabra   ? ClasePieza::Nombre
                                 : p.clase == Clase::Citado  ? ClasePieza::NombreCitado
                                 : p.clase == Clase::Simbolo ? ClasePieza::Simbolo
                                                             : ClasePieza::Otra;
        // Positions refer to `sql` as the caller gave it. For "  SELECT a;" `desde` is 2, so
        // SELECT is at 2 with length 6 and "a" at 7 + 2 = 9. The length covers the quotes of a
        // quoted name although its text lacks them.
        piezas.append({clase, nombreEscrito(p), desde + p.inicio, p.largo});
    }
    return true;
}

bool funcionPermitida(const QString &nombre)
{
    return funcionesPermitidas().contains(nombre.toLower());
}

// Expects bare names, without schema or quotes; "main.Usuarios" would not match.
bool columnaSecreta(const QString &tabla, const QString &columna)
{
    return tabla.compare("Usuarios", Qt::CaseInsensitive) == 0 &&
           (columna.compare("Contraseña", Qt::CaseInsensitive) == 0 ||
            columna.compare("Frase", Qt::CaseInsensitive) == 0);
}

namespace
{

// A name the clinic's query holds, as a refusal quotes it.
QString cita(const QString &nombre)
{
    return Texto::recortado(nombre);
}

} // namespace

QString textoTrabajoExcesivo(const QString &funcion)
{
    return QString("La consulta se detuvo: «%1» compararía dos valores muy largos, uno en cada "
                   "lugar del otro, y esa sola llamada pasaría del límite de tiempo de una lista.")
        .arg(cita(funcion));
}

QString textoLimiteFilas(int maxFilas)
{
    // The Spanish format is fixed, not taken from the machine, to agree with the language of the
    // message.
    return QString("La consulta se detuvo: devuelve más de %1 filas, el límite de una lista.")
        .arg(QLocale(QLocale::Spanish).toString(maxFilas));
}

QString textoLimiteValor(int bytes)
{
    // Whole kilobytes, rounded down: 2560 bytes are shown as 2.
    return QString("La consulta se detuvo: un valor pasa el límite de %1 KB.")
        .arg(QLocale(QLocale::Spanish).toString(bytes / 1024));
}

QString textoLimiteTiempo(int milisegundos)
{
    // Whole seconds: a page's lists share one limit, and what is left of it is no round figure.
    return QString("La consulta se detuvo: pasó el límite de %1 segundos.")
        .arg(std::max(1, (milisegundos + 999) / 1000));
}

QString textoColumnaSecreta(const QString &columna)
{
    return QString("La consulta no puede leer %1: las contraseñas de las cuentas y sus frases no "
                   "se muestran en una lista.")
        .arg(cita(columna));
}

QString textoFuncionNegada(const QString &funcion)
{
    return QString("La consulta llama a «%1», que no está entre las funciones que una lista puede "
                   "usar.")
        .arg(cita(funcion));
}

QString textoFuncionTrasPunto(const QString &funcion)
{
    // A single arg() fills all three places, since it replaces every occurrence of the
    // lowest-numbered mark.
    return QString(
               "La consulta llama a «%1» escrito tras un punto (como en (x).%1), y «%1» no está "
               "entre las funciones que una lista puede usar. Si es una columna, nómbrela sin "
               "la tabla delante.")
        .arg(cita(funcion));
}

QString textoEscritura(const QString &tabla, const QString &orden)
{
    // Both values go in one call to arg(): with two chained calls, a "%2" inside the table's name
    // would be filled in as if it were a place of the message.
    return QString("La consulta escribe en la tabla «%1» (%2), y una lista solo puede leer datos.")
        .arg(cita(tabla), orden);
}

QString textoAjusteInterno(const QString &nombre)
{
    return QString("La consulta lee «%1», un ajuste interno del almacén, y una lista solo puede "
                   "leer las tablas de datos.")
        .arg(cita(nombre));
}

// `accion` is one of the action codes SQLite passes to an authorizer, and `objeto` the name that
// goes with it, which may be empty.
QString textoAccionNegada(int accion, const QString &objeto)
{
    // Tested before the action, because SQLite reports statements such as CREATE TABLE as writes
    // to its own schema table; the switch would present that as an INSERT the user did not write.
    if (objeto.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return QString("La consulta toca «%1», una tabla interna del almacén, y una lista solo "
                       "puede leer las tablas de datos.")
            .arg(cita(objeto));
    switch (accion) {
    case SQLITE_INSERT:
        return textoEscritura(objeto, QStringLiteral("INSERT"));
    case SQLITE_UPDATE:
        return textoEscritura(objeto, QStringLiteral("UPDATE"));
    case SQLITE_DELETE:
        return textoEscritura(objeto, QStringLiteral("DELETE"));
    case SQLITE_PRAGMA:
        return textoAjusteInterno("pragma_" + objeto);
    case SQLITE_ATTACH:
        return QString("La consulta abre otro archivo de datos («%1»), y una lista solo puede leer "
                       "el almacén elegido.")
            .arg(cita(objeto));
    default:
        break;
    }
    static const QHash<int, const char *> ordenes = {{SQLITE_CREATE_INDEX, "CREATE INDEX"},
                                                     {SQLITE_CREATE_TABLE, "CREATE TABLE"},
                                                     {SQLITE_TRANSACTION, "una transacción"},
                                                     {SQLITE_DETACH, "DETACH"},
                                                     {SQLITE_ALTER_TABLE, "ALTER TABLE"},
                                                     {SQLITE_REINDEX, "REINDEX"},
                                                     {SQLITE_ANALYZE, "ANALYZE"},
                                                     {SQLITE_CREATE_VTABLE, "CREATE VIRTUAL TABLE"},
                                                     {SQLITE_DROP_VTABLE, "DROP VIRTUAL TABLE"},
                                                     {SQLITE_SAVEPOINT, "SAVEPOINT"}};
    // An action absent from the table is shown by its number. fromUtf8 is needed for the accented
    // text among the values.
    const QString orden = ordenes.contains(accion) ? QString::fromUtf8(ordenes.value(accion))
                                                   : QString("la acción %1").arg(accion);
    // Carries its own leading blank, so a message without an object has no double space.
    const QString sobre = objeto.isEmpty() ? QString() : QString(" sobre «%1»").arg(cita(objeto));
    return QString("La consulta pide %1%2 al almacén, y una lista solo puede leer datos.")
        .arg(orden, sobre);
}

// The server names the command in SQL's own words in any language ("cannot
// execute SELECT FOR UPDATE in a read-only transaction"): that is what the
// message names.
QString textoSoloLectura(const QString &delServidor)
{
    // Takes the first run of words in capitals, at least two letters each, or a name followed by
    // "()". From the example above it picks "SELECT FOR UPDATE"; a message about nextval() yields
    // "nextval()". With neither, the text falls back to "un cambio".
    static const QRegularExpression orden(R"(\b[A-Z]{2,}(?:\s+[A-Z]{2,})*\b|\b\w+\(\))");
    const QRegularExpressionMatch m = orden.match(delServidor);
    const QString que =
        m.hasMatch() ? QString("«%1»").arg(cita(m.captured(0))) : QString("un cambio");
    return QString("La consulta pide %1, que cambia o bloquea datos, y una lista solo puede leer "
                   "datos.")
        .arg(que);
}

// A secret column the statement names is the usual reason and is named;
// otherwise the object the server names last ("permission denied for table x").
QString textoSinPermiso(const QString &delServidor, const QString &sentencia)
{
    // The check sent every literal as '...': outside them, a name is a name.
    QString nombres = sentencia;
    // Takes the literals out, doubled quotes included, so that searching for the word 'frase' is
    // not mistaken for reading the column.
    nombres.remove(QRegularExpression("'(?:[^']|'')*'"));
    // The conditions on both sides demand a whole name: "frases" and "mi_frase" do not match. The
    // Unicode option makes \w cover accented letters, so they count as part of a name.
    static const QRegularExpression secreta(R"re((?<![\w$"])"?(contraseña|frase)"?(?![\w$]))re",
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = secreta.match(nombres);
    // The last word of the message, without quotes: "permission denied for table usuarios" gives
    // "usuarios". When that table is refused and no secret column is named, as with SELECT *, the
    // message mentions both columns.
    QString objeto = delServidor.section(' ', -1).trimmed();
    objeto.remove('"');
    // Of the clinic's tables the account reads all but those columns.
    if (m.hasMatch() || objeto.compare("usuarios", Qt::CaseInsensitive) == 0)
        return textoColumnaSecreta(m.hasMatch() ? "Usuarios." + m.captured(1)
                                                : QString("Usuarios.Contraseña ni Usuarios.Frase"));
    return QString("La consulta pide algo que el usuario de consultas no puede hacer con «%1» "
                   "(actuar sobre otras sesiones, leer lo que no es de la clínica, crear o cambiar "
                   "algo), y una lista solo puede leer datos.")
        .arg(cita(objeto));
}

QString textoMasQueLeer()
{
    return QStringLiteral("La consulta pide algo más que leer datos.");
}

QString sinValorBuscado(const QString &texto, const QString &valor)
{
    // A server quotes a value as it was sent; a bare word of the value may be
    // any word of the message.
    if (valor.isEmpty())
        return texto;
    // Works on a copy, with the quotes as part of the search. An empty value had to leave earlier,
    // since it would turn every "" of the message into the marker.
    return QString(texto).replace('"' + valor + '"', '"' + kMarca + '"');
}

// Produces the statement to run and its values in placeholder order. Use them only when it returns
// true: on a refusal they may hold part of the work. `error` and `trasPunto` may be null, and
// `trasPunto` is filled only after all checks have passed.
bool preparar(const QString &sqlOriginal, const QString &valorBuscar, bool comillaInvertida,
              Dialecto dialecto, QString &sentencia, QVariantList &valores, QString *error,
              QStringList *trasPunto)
{
    const auto falla = [&](const QString &m) {
        if (error)
            *error = m;
        return false;
    };
    const QString sql = textoLeido(sqlOriginal, comillaInvertida);
    // The reader appends, so leftovers from an earlier call would end up in the statement and
    // shift PostgreSQL's numbering.
    sentencia.clear();
    valores.clear();
    Lector lector(sql, dialecto, valorBuscar, sentencia, valores);
    if (!lector.leer())
        return falla(lector.error());
    const std::vector<Pieza> &piezas = lector.piezas();
    // Comments leave no piece, so a query may open with one. An opening parenthesis is a piece,
    // and "(SELECT 1)" is refused.
    if (piezas.empty() || (!esPalabra(piezas, 0, "select") && !esPalabra(piezas, 0, "with")))
        return falla("La consulta debe comenzar con SELECT.");
    // SQLite's settings read as tables ("pragma_function_list"): SQLite would
    // refuse them only while the statement runs, without saying which.
    if (dialecto == Dialecto::Sqlite)
        for (const Pieza &p : piezas)
            if ((p.clase == Clase::Palabra || p.clase == Clase::Citado) &&
                p.texto.startsWith(QLatin1String("pragma_"), Qt::CaseInsensitive))
                return falla(textoAjusteInterno(nombreEscrito(p)));
    // Runs before the check of calls to give the right reason: in "WITH x AS (...) INSERT INTO
    // t(a) ..." the other check would take t for a function.
    const QPair<QString, QString> escritura = escrituraEn(piezas);
    if (!escritura.first.isEmpty())
        return falla(textoEscritura(escritura.second, escritura.first));
    const QString llamada = llamadaNoPermitida(piezas);
    if (!llamada.isEmpty())
        return falla(textoFuncionNegada(llamada));
    // The caller has to ask the server about these names, as they are not judged here. SQLite gets
    // an empty list, which also clears what the variable held.
    if (trasPunto)
        *trasPunto = dialecto == Dialecto::Postgresql ? nombresTrasPunto(piezas) : QStringList();
    // A comment at either end has left a blank in its place.
    sentencia = sentencia.trimmed();
    return true;
}

} // namespace ConsultaUsuario
} // namespace data
