#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace core
{

// The arithmetic of calculated fields, shared by the field page, the
// configuration test and the design page. A formula holds whole numbers
// written in digits only, the operators + - * / \ ^, parentheses, blanks and
// "[name]" references; any other character, a decimal mark in a number as
// well, is refused before anything is worked out, on every road. References
// are bound to numbers by the caller (a field's decimals are its own);
// nothing of a field's text ever becomes part of the formula, and nothing of
// the formula runs as code.
//
// Precedence, high to low, left to right within a level: numbers, references
// and parentheses; "^" (its right operand may carry a sign: 2^-1); unary "-"
// and "+" (-2^2 is -4); "*" and "/"; "\" (both operands rounded half to even
// to 32-bit whole numbers, the quotient truncated); "+" and "-".
class EvaluadorCalculo
{
public:
    enum class Error {
        Ninguno,
        DivisionPorCero,
        Desbordamiento,
        ArgumentoNoValido,
        Sintaxis,
        SeEsperabaParentesis,
        TiposNoCoinciden,
        CampoNoEncontrado,
        // Calculated fields that read each other: none can be worked out.
        CamposEnCiclo,
        // A calculated field that reads itself.
        CampoEnCiclo,
        // A character outside references that no formula holds.
        CaracterNoReconocido,
        // Longer than kLargoMaximo.
        FormulaLarga,
    };

    // The longest formula read, in UTF-16 units: as long as the longest text
    // a field holds. One longer (a damaged structure file) is refused before
    // it is read, rather than read for seconds on every check.
    static constexpr int kLargoMaximo = 16000;

    // What the caller binds a reference to.
    struct Valor {
        enum class Tipo { Numero, NoNumero, NoEncontrado };
        Tipo tipo = Tipo::NoEncontrado;
        double numero = 0.0;

        static Valor de(double numero) { return {Tipo::Numero, numero}; }
        static Valor noNumero() { return {Tipo::NoNumero, 0.0}; }
        static Valor noEncontrado() { return {Tipo::NoEncontrado, 0.0}; }
        // A field's text read as the number a person wrote there
        // (leerNumeroEscrito: "1.500" is 1500, "12.5" and "12,5" 12,5); a
        // blank text, or any other text, is no number.
        static Valor deTexto(const QString &texto);
    };

    // Binds a reference name, exactly as written between the brackets.
    using Buscador = std::function<Valor(const QString &nombre)>;

    struct Resultado {
        bool ok = false;
        // The value as its text reads (15 significant digits).
        double valor = 0.0;
        // "17,5", "1E+15": empty on failure.
        QString texto;
        // The description shown to the user: empty on success.
        QString error;
        Error codigo = Error::Ninguno;
    };

    // The whole formula is checked for syntax first; then each reference name
    // is bound once, in the order written; then the arithmetic runs. Without a
    // buscador every reference is a missing field.
    static Resultado evaluar(const QString &formula, const Buscador &buscar = {});

    // Whether `formula` can be worked out at all, whatever numbers its
    // references hold: its characters and its syntax, every name it reads
    // one that `existe` finds and, when it reads none, its arithmetic. On
    // failure `codigo` and `error` say why, as evaluar() would every time.
    static Resultado revisar(const QString &formula,
                             const std::function<bool(const QString &nombre)> &existe);

    // The position in `formula` of its first character outside a reference
    // that is no digit, operator, parenthesis or blank; -1 when there is none.
    // A "[" that opens no reference (no "]", an empty name, one holding a
    // blank) stays as text, and is such a character.
    static int caracterNoReconocido(const QString &formula);

    // The reference names of a formula in the order written, repeats kept: the
    // formula is cut at every "]"; in each piece followed by one, the text after
    // the piece's first "[" is a name unless it is empty or holds a blank.
    static QStringList referencias(const QString &formula);

    // "División por cero", ..., "No se encontró el campo '<nombre>'"; for a
    // cycle `nombre` lists its fields, for a field that reads itself it
    // names that one; for a character not recognised it is that character.
    static QString descripcion(Error error, const QString &nombre = QString());
};

} // namespace core
