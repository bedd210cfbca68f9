#pragma once

#include <QString>

#include <optional>

namespace structures
{

class DescriptorCampo;

// The most characters a text field's value holds, a line break counting one.
// A long text of this length, on one line or on many, is laid out, stored,
// shown, printed and copied well within a second; Qt takes minutes over a
// value some sixty times longer.
inline constexpr int kLargoTextoMaximo = 16000;

// The thirteen field kinds, in the add-field menu's order. Stored rows,
// exported structures, templates and title tags carry a kind as its code;
// the code is read into this type once, where such a text is read.
enum class TipoCampo {
    Titulo,
    TituloSeparador,
    TextoCorto,
    TextoAmplio,
    Numero,
    NumeroIncrementable,
    Listado,
    ListadoBD,
    OpcionSiNo,
    Fecha,
    Imagen,
    BuscarBD,
    Calculado,
};

// The kind of a code (exact, letter case included); nothing for any other text.
std::optional<TipoCampo> leerTipoCampo(const QString &codigo);

// `Objeto` of a field row: the text as stored and the kind it names, read
// when the text is set. The text stays beside the kind because an old row
// keeps a display name its conversion does not know, and an unknown code is
// reported as it was written. Both change only together, by assignment.
class ObjetoCampo
{
public:
    ObjetoCampo() = default;
    ObjetoCampo(const QString &codigo) : m_codigo(codigo), m_tipo(leerTipoCampo(codigo)) {}
    ObjetoCampo(const char *codigo) : ObjetoCampo(QString::fromUtf8(codigo)) {}
    ObjetoCampo(TipoCampo tipo);

    // The text as stored; it reads as one wherever a text is asked for.
    const QString &codigo() const { return m_codigo; }
    operator const QString &() const { return m_codigo; }

    std::optional<TipoCampo> tipo() const { return m_tipo; }
    // The kind's descriptor; nullptr for a text that names no kind.
    const DescriptorCampo *descriptor() const;

    // Compared by their text, with each other and with texts.
    friend bool operator==(const ObjetoCampo &a, const ObjetoCampo &b)
    {
        return a.m_codigo == b.m_codigo;
    }
    friend bool operator==(const ObjetoCampo &a, const QString &b) { return a.m_codigo == b; }
    friend bool operator==(const QString &a, const ObjetoCampo &b) { return a == b.m_codigo; }
    friend bool operator==(const ObjetoCampo &a, const char *b)
    {
        return a.m_codigo == QString::fromUtf8(b);
    }
    template <typename T> friend bool operator!=(const ObjetoCampo &a, const T &b)
    {
        return !(a == b);
    }
    friend bool operator!=(const QString &a, const ObjetoCampo &b) { return !(a == b); }

private:
    QString m_codigo;
    std::optional<TipoCampo> m_tipo;
};

} // namespace structures
