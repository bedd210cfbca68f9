/*
 * Checks and computes arithmetic formulas whose variables are names in brackets. leerFormula()
 * refuses bad length or characters, splits the text into tokens and has Analizador turn them into
 * postfix steps plus a list of distinct names. evaluar() then fetches one number per name through
 * the callback and runs the steps on a stack, while revisar() checks only that the names exist,
 * computing just the formulas without references. The first error stops the work and comes back as
 * a code with its Spanish message.
 */
#include "core/EvaluadorCalculo.h"

#include "core/Regional.h"
#include "data/TextoArchivo.h"

#include <QHash>
#include <QLocale>
#include <QVector>

#include <cmath>
#include <limits>

namespace core
{

namespace
{

using Error = EvaluadorCalculo::Error;

// Covers Unicode spaces too, such as tabs, line breaks and the no-break space.
bool esBlanco(QChar c)
{
    return c.isSpace();
}

bool tieneBlanco(const QString &texto)
{
    for (const QChar c : texto)
        if (esBlanco(c))
            return true;
    return false;
}

// `tipo` tells which other field has meaning: `numero` for Numero, `nombre` for Referencia,
// `operador` for Operador. A default token is Fin, the end mark.
struct Token {
    enum class Tipo { Numero, Referencia, Operador, Abre, Cierra, Fin };
    Tipo tipo = Tipo::Fin;
    double numero = 0.0;
    QString nombre;
    QChar operador;
};

// ASCII digits only; QChar::isDigit() would also let in digits of other scripts.
bool esCifra(QChar c)
{
    return c >= '0' && c <= '9';
}

// The characters a formula holds outside its references.
bool caracterDeFormula(QChar c)
{
    // Brackets are absent on purpose: "[" is handled by finReferencia(), and a "]" outside a
    // reference is refused.
    return esCifra(c) || esBlanco(c) || QStringLiteral("()+-*/\\^").contains(c);
}

// The end (past the "]") of the reference opening at `i`, -1 when the "["
// there opens none: no "]" follows, or the name is empty or holds a blank.
int finReferencia(const QString &formula, int i)
{
    // The first "]" closes the name, so "[a[b]" refers to "a[b". For "[ab]" at 0, `cierre` is 3
    // and the result 4.
    const int cierre = formula.indexOf(']', i + 1);
    if (cierre < 0)
        return -1;
    const QString nombre = formula.mid(i + 1, cierre - i - 1);
    return nombre.isEmpty() || tieneBlanco(nombre) ? -1 : cierre + 1;
}

// A run of digits. Only overflow can make the reading fail: it gives
// infinity, reported when used.
double leerLiteral(const QString &texto)
{
    bool ok = false;
    // The C locale keeps the reading independent of the regional settings.
    const double v = QLocale::c().toDouble(texto, &ok);
    return ok ? v : std::numeric_limits<double>::infinity();
}

// Splits a formula whose characters were checked; false on anything else.
bool separar(const QString &formula, QVector<Token> &tokens)
{
    static const QString operadores = QStringLiteral("+-*/\\^");
    int i = 0;
    const int n = formula.size();
    while (i < n) {
        const QChar c = formula.at(i);
        Token t;
        if (esBlanco(c)) {
            ++i;
            continue;
        }
        if (esCifra(c)) {
            int j = i;
            while (j < n && esCifra(formula.at(j)))
                ++j;
            // Blanks end a number, so "1 2" becomes two tokens, which the parser refuses as a
            // syntax error.
            t.tipo = Token::Tipo::Numero;
            t.numero = leerLiteral(formula.mid(i, j - i));
            i = j;
        } else if (c == '[') {
            const int fin = finReferencia(formula, i);
            if (fin < 0)
                return false;
            t.tipo = Token::Tipo::Referencia;
            // `fin` is past the "]", so both brackets come off: "[ab]" at 0 has `fin` 4 and a name
            // of 2 characters.
            t.nombre = formula.mid(i + 1, fin - i - 2);
            i = fin;
        } else if (operadores.contains(c)) {
            t.tipo = Token::Tipo::Operador;
            t.operador = c;
            ++i;
        } else if (c == '(') {
            t.tipo = Token::Tipo::Abre;
            ++i;
        } else if (c == ')') {
            t.tipo = Token::Tipo::Cierra;
            ++i;
        } else {
            return false;
        }
        tokens.append(t);
    }
    // The closing Fin token lets the parser look at the current token without a bounds check,
    // since it never steps past Fin. An empty formula is just this token and ends as a syntax
    // error.
    tokens.append(Token());
    return true;
}

// One step of the formula in postfix order.
struct Paso {
    enum class Op {
        Numero,
        Referencia,
        Negar,
        Sumar,
        Restar,
        Multiplicar,
        Dividir,
        Entera,
        Potencia
    };
    // `numero` serves Numero alone. `referencia` is an index into the list of names, and later
    // into the values fetched in that same order.
    Op op = Op::Numero;
    double numero = 0.0;
    int referencia = -1;
};

// Recursive descent over the tokens into postfix steps. Only parentheses nest,
// so the depth of recursion is bounded by their nesting, which is capped.
class Analizador
{
public:
    // Holds references to the caller's tokens and names, and its position and error are not reset,
    // so one object serves for one formula.
    Analizador(const QVector<Token> &tokens, QStringList &nombres)
        : m_tokens(tokens), m_nombres(nombres)
    {
    }

    Error analizar(QVector<Paso> &pasos)
    {
        m_pasos = &pasos;
        suma();
        // Catches what is left after a complete expression, as in "1 2" or "1)". An earlier error
        // is kept.
        if (m_error == Error::Ninguno && actual().tipo != Token::Tipo::Fin)
            m_error = Error::Sintaxis;
        return m_error;
    }

private:
    // Limits depth, not the number of parentheses: each level closed is given back. Every level
    // costs several nested calls, so the cap protects the call stack.
    static constexpr int kAnidamientoMaximo = 200;

    const Token &actual() const { return m_tokens.at(m_pos); }

    bool esOperador(const char *posibles) const
    {
        const Token &t = actual();
        return t.tipo == Token::Tipo::Operador && QLatin1String(posibles).contains(t.operador);
    }

    void emitir(Paso::Op op) { m_pasos->append(Paso{op, 0.0, -1}); }

    // The default case stands for "^": nivel() passes only operators that esOperador() has
    // matched.
    static Paso::Op binario(QChar operador)
    {
        switch (operador.unicode()) {
        case '+':
            return Paso::Op::Sumar;
        case '-':
            return Paso::Op::Restar;
        case '*':
            return Paso::Op::Multiplicar;
        case '/':
            return Paso::Op::Dividir;
        case '\\':
            return Paso::Op::Entera;
        default:
            return Paso::Op::Potencia;
        }
    }

    // One left-associative level: operands of the next level joined by `operadores`.
    void nivel(const char *operadores, void (Analizador::*siguiente)())
    {
        (this->*siguiente)();
        // The operator is emitted after its right operand and before the next one is read, which
        // groups from the left: "10-4-3" becomes 10 4 - 3 - and gives 3.
        while (m_error == Error::Ninguno && esOperador(operadores)) {
            const QChar operador = actual().operador;
            ++m_pos;
            (this->*siguiente)();
            emitir(binario(operador));
        }
    }

    // From here down each level binds tighter than the one before: sums, "\", then "*" and "/",
    // signs, and "^". So 7\2*3 is 7\6, which is 1.
    void suma() { nivel("+-", &Analizador::entera); }
    void entera() { nivel("\\", &Analizador::producto); }
    void producto() { nivel("*/", &Analizador::signo); }
    // Unary signs bind looser than "^": -2^2 is -(2^2).
    void signo() { conSigno(&Analizador::potencia); }
    // Powers also group from the left: 2^3^2 is 8^2, or 64.
    void potencia() { nivel("^", &Analizador::operando); }
    // An operand of "^". Signs before the base were taken by signo(), so only an
    // exponent carries its own: 2^-1.
    void operando() { conSigno(&Analizador::primario); }

    void conSigno(void (Analizador::*siguiente)())
    {
        // The negation is emitted after the operand, so it applies to all that `siguiente` reads:
        // for signo() a whole power, for operando() a single exponent.
        const bool negar = signos();
        (this->*siguiente)();
        if (negar)
            emitir(Paso::Op::Negar);
    }

    // Skips a run of "+" and "-"; true when they negate.
    bool signos()
    {
        bool negar = false;
        while (esOperador("+-")) {
            // Each "-" flips the flag and "+" leaves it, so "--" cancels out and "-+-" does too.
            negar = negar != (actual().operador == '-');
            ++m_pos;
        }
        return negar;
    }

    void primario()
    {
        if (m_error != Error::Ninguno)
            return;
        const Token &t = actual();
        switch (t.tipo) {
        case Token::Tipo::Numero:
            m_pasos->append(Paso{Paso::Op::Numero, t.numero, -1});
            ++m_pos;
            return;
        case Token::Tipo::Referencia: {
            // A repeated name reuses its index: "[a]+[a]" lists one name and emits two steps with
            // index 0. The comparison is case-sensitive.
            int indice = m_nombres.indexOf(t.nombre);
            if (indice < 0) {
                indice = int(m_nombres.size());
                m_nombres.append(t.nombre);
            }
            m_pasos->append(Paso{Paso::Op::Referencia, 0.0, indice});
            ++m_pos;
            return;
        }
        case Token::Tipo::Abre:
            if (++m_anidamiento > kAnidamientoMaximo) {
                m_error = Error::Desbordamiento;
                return;
            }
            ++m_pos;
            suma();
            --m_anidamiento;
            // Comes before the test for ")" so that the inner error survives: "(1+)" is a syntax
            // error, not a missing parenthesis.
            if (m_error != Error::Ninguno)
                return;
            if (actual().tipo != Token::Tipo::Cierra) {
                m_error = Error::SeEsperabaParentesis;
                return;
            }
            ++m_pos;
            return;
        default:
            // A missing operand, or a ")" with no "(".
            m_error = Error::Sintaxis;
            return;
        }
    }

    const QVector<Token> &m_tokens;
    QStringList &m_nombres;
    QVector<Paso> *m_pasos = nullptr;
    int m_pos = 0;
    int m_anidamiento = 0;
    Error m_error = Error::Ninguno;
};

// Both operands go through CLng() before the division, so the zero test looks at the converted
// divisor. The quotient is cut toward zero: -7\2 gives -3.
Error dividirEntero(double a, double b, double &r)
{
    bool okA = false, okB = false;
    const qint64 x = CLng(a, &okA);
    const qint64 y = CLng(b, &okB);
    if (!okA || !okB)
        return Error::Desbordamiento;
    if (y == 0)
        return Error::DivisionPorCero;
    // Done in 64 bits so that the one quotient beyond the 32-bit range can be computed and then
    // refused.
    const qint64 q = x / y;
    // Only the lowest 32-bit number divided by -1 leaves the range.
    if (q > std::numeric_limits<qint32>::max())
        return Error::Desbordamiento;
    r = double(q);
    return Error::Ninguno;
}

// Refuses zero to a negative power and a negative base with a fractional exponent, such as
// (-8)^(1/3). An infinite result, as from 10^400, is left for calcular() to report.
Error elevar(double base, double exponente, double &r)
{
    if (base == 0.0 && exponente < 0.0)
        return Error::ArgumentoNoValido;
    if (base < 0.0 && exponente != std::trunc(exponente))
        return Error::ArgumentoNoValido;
    r = std::pow(base, exponente);
    if (std::isnan(r))
        return Error::ArgumentoNoValido;
    return Error::Ninguno;
}

Error operar(Paso::Op op, double a, double b, double &r)
{
    switch (op) {
    case Paso::Op::Sumar:
        r = a + b;
        break;
    case Paso::Op::Restar:
        r = a - b;
        break;
    case Paso::Op::Multiplicar:
        r = a * b;
        break;
    case Paso::Op::Dividir:
        // 0/0 reports overflow, while another number over zero reports division by zero.
        if (b == 0.0)
            return a == 0.0 ? Error::Desbordamiento : Error::DivisionPorCero;
        r = a / b;
        break;
    case Paso::Op::Entera:
        return dividirEntero(a, b, r);
    case Paso::Op::Potencia: {
        const Error e = elevar(a, b, r);
        if (e != Error::Ninguno)
            return e;
        break;
    }
    default:
        // calcular() deals with numbers, references and negation itself; passing one of those here
        // is undefined behaviour.
        Q_UNREACHABLE();
    }
    return Error::Ninguno;
}

// Runs the steps on a stack: "2-3*4" arrives as 2 3 4 * -, so 12 replaces 3 and 4, and then 2-12
// leaves -10. Needs steps from a successful analysis, which guarantees operands for every operator
// and one value at the end. `resultado` is written only on success.
Error calcular(const QVector<Paso> &pasos, const QVector<double> &valores, double &resultado)
{
    QVector<double> pila;
    pila.reserve(pasos.size());
    for (const Paso &p : pasos) {
        double r = 0.0;
        switch (p.op) {
        case Paso::Op::Numero:
            r = p.numero;
            break;
        case Paso::Op::Referencia:
            r = valores.at(p.referencia);
            break;
        case Paso::Op::Negar:
            r = -pila.takeLast();
            break;
        default: {
            // The right operand was pushed last and so comes off first; swapping the two would
            // reverse subtraction, division and powers.
            const double b = pila.takeLast();
            const double a = pila.takeLast();
            const Error e = operar(p.op, a, b, r);
            if (e != Error::Ninguno)
                return e;
        }
        }
        // Tested after each step, not just at the end, because infinity can vanish later: 1
        // divided by an overflowing literal would come out as 0.
        if (!std::isfinite(r))
            return Error::Desbordamiento;
        pila.append(r);
    }
    resultado = pila.constLast();
    return Error::Ninguno;
}

// `nombre` is whatever the message quotes: a field name, the character refused or the length of
// the formula.
EvaluadorCalculo::Resultado fallo(Error error, const QString &nombre = QString())
{
    EvaluadorCalculo::Resultado r;
    r.codigo = error;
    r.error = EvaluadorCalculo::descripcion(error, nombre);
    return r;
}

// A formula read as far as its arithmetic: the steps and the names it reads,
// or why it is no formula (with the character refused, for that error).
struct FormulaLeida {
    // `nombre` holds the length as text when the formula is too long. `nombres` keeps the order of
    // first appearance, which the indexes in `pasos` depend on. The steps are usable only when
    // `error` is Ninguno.
    Error error = Error::Ninguno;
    QString nombre;
    QStringList nombres;
    QVector<Paso> pasos;
};

FormulaLeida leerFormula(const QString &formula)
{
    FormulaLeida r;
    // Measured first, so an overlong text is never scanned. A formula of exactly kLargoMaximo
    // characters passes.
    if (formula.size() > EvaluadorCalculo::kLargoMaximo) {
        r.error = Error::FormulaLarga;
        r.nombre = QString::number(formula.size());
        return r;
    }
    // What is no formula is refused as such before its arithmetic is read:
    // "1,5" or "1.500" is never taken for a number.
    const int fuera = EvaluadorCalculo::caracterNoReconocido(formula);
    if (fuera >= 0) {
        r.error = Error::CaracterNoReconocido;
        r.nombre = formula.at(fuera);
        return r;
    }
    QVector<Token> tokens;
    if (!separar(formula, tokens)) {
        r.error = Error::Sintaxis;
        return r;
    }
    r.error = Analizador(tokens, r.nombres).analizar(r.pasos);
    return r;
}

} // namespace

// Text that leerNumeroEscrito() does not accept becomes noNumero, which makes evaluar() report a
// type mismatch if a formula reads it.
EvaluadorCalculo::Valor EvaluadorCalculo::Valor::deTexto(const QString &texto)
{
    bool ok = false;
    const double v = leerNumeroEscrito(texto, &ok);
    return ok ? de(v) : noNumero();
}

// Errors surface in a fixed order: the form of the formula, then its fields, then the arithmetic.
// A formula with a missing field and a division by zero therefore reports the field.
EvaluadorCalculo::Resultado EvaluadorCalculo::evaluar(const QString &formula,
                                                      const Buscador &buscar)
{
    const FormulaLeida leida = leerFormula(formula);
    if (leida.error != Error::Ninguno)
        return fallo(leida.error, leida.nombre);
    const QStringList &nombres = leida.nombres;
    const QVector<Paso> &pasos = leida.pasos;

    QVector<double> valores;
    // Each distinct name is asked for once, and the values must stay in this order for the step
    // indexes to match. With no callback, a name counts as not found.
    for (const QString &nombre : nombres) {
        const Valor v = buscar ? buscar(nombre) : Valor::noEncontrado();
        if (v.tipo == Valor::Tipo::NoEncontrado)
            return fallo(Error::CampoNoEncontrado, nombre);
        if (v.tipo == Valor::Tipo::NoNumero)
            return fallo(Error::TiposNoCoinciden);
        valores.append(v.numero);
    }

    double valor = 0.0;
    const Error e = calcular(pasos, valores, valor);
    if (e != Error::Ninguno)
        return fallo(e);

    Resultado r;
    r.ok = true;
    // Below, the number is cut to 15 significant digits, so 1/10+2/10 is stored as 0.3 and not
    // 0.30000000000000004. Adding 0.0 turns a negative zero, as from "-0", into plain zero.
    r.texto = Format(valor);
    // The value the text stands for, so that what is stored and shown agree.
    r.valor = QString::number(valor, 'g', 15).toDouble() + 0.0;
    return r;
}

// With references present, no arithmetic is run: "[a]/0" passes here and fails in evaluar(), while
// "1/0" is already refused. With no `existe` function, the first name is reported as not found.
EvaluadorCalculo::Resultado
EvaluadorCalculo::revisar(const QString &formula,
                          const std::function<bool(const QString &nombre)> &existe)
{
    const FormulaLeida leida = leerFormula(formula);
    if (leida.error != Error::Ninguno)
        return fallo(leida.error, leida.nombre);
    for (const QString &nombre : leida.nombres)
        if (!existe || !existe(nombre))
            return fallo(Error::CampoNoEncontrado, nombre);
    // Nothing but numbers: the same result every time.
    if (leida.nombres.isEmpty())
        return evaluar(formula);
    // Success with references carries no computed text or value, since those depend on the fields.
    Resultado r;
    r.ok = true;
    return r;
}

// Gives the index of the first character refused, or -1. References are skipped whole, so a name
// may hold letters, commas or signs; a faulty one, such as "[a b]", is reported at its "[".
int EvaluadorCalculo::caracterNoReconocido(const QString &formula)
{
    for (int i = 0; i < formula.size();) {
        const QChar c = formula.at(i);
        if (c == '[') {
            const int fin = finReferencia(formula, i);
            if (fin < 0)
                return i;
            i = fin;
        } else if (caracterDeFormula(c)) {
            ++i;
        } else {
            return i;
        }
    }
    return -1;
}

// Collects names without parsing, so it also works on a formula that evaluar() would refuse.
// Repeats stay in: "[a]+[b]+[a]" gives a, b, a.
QStringList EvaluadorCalculo::referencias(const QString &formula)
{
    QStringList nombres;
    const QStringList trozos = formula.split(']');
    // The last piece has no "]" after it, so a "[" left open there is not a reference.
    for (int i = 0; i + 1 < trozos.size(); ++i) {
        const QString &trozo = trozos.at(i);
        // Takes the first "[" of the piece, as finReferencia() does, so "[a[b]" again gives "a[b".
        const int abre = trozo.indexOf('[');
        if (abre < 0)
            continue;
        const QString nombre = trozo.mid(abre + 1);
        if (!nombre.isEmpty() && !tieneBlanco(nombre))
            nombres.append(nombre);
    }
    return nombres;
}

namespace
{

// A name as the formula wrote it: a stored formula may hold anything.
QString citaNombre(const QString &nombre)
{
    return data::Texto::recortado(nombre, data::Texto::kCitaNombre);
}

} // namespace

QString EvaluadorCalculo::descripcion(Error error, const QString &nombre)
{
    // Has no default case, so a compiler that checks enum switches can point out an Error value
    // added without a message.
    switch (error) {
    case Error::Ninguno:
        return QString();
    case Error::DivisionPorCero:
        return QStringLiteral("División por cero");
    case Error::Desbordamiento:
        return QStringLiteral("Desbordamiento");
    case Error::ArgumentoNoValido:
        return QStringLiteral("Llamada o argumento de procedimiento no válido");
    case Error::Sintaxis:
        return QStringLiteral("Error de sintaxis");
    case Error::SeEsperabaParentesis:
        return QStringLiteral("Se esperaba ')'");
    case Error::TiposNoCoinciden:
        return QStringLiteral("No coinciden los tipos");
    case Error::CampoNoEncontrado:
        return QStringLiteral("No se encontró el campo '%1'").arg(citaNombre(nombre));
    // Neither evaluar() nor revisar() returns the two cycle errors; their texts are here for
    // callers that detect cycles among calculated fields.
    case Error::CamposEnCiclo:
        return QStringLiteral("Los campos calculados se leen entre sí: %1")
            .arg(data::Texto::recortado(nombre, data::Texto::kCitaValor));
    case Error::CampoEnCiclo:
        return QStringLiteral("El campo calculado se lee a sí mismo: %1").arg(citaNombre(nombre));
    case Error::CaracterNoReconocido:
        return QStringLiteral("La fórmula incluye operadores o caracteres no reconocidos («%1»): "
                              "solo puede tener campos entre corchetes, números enteros, los "
                              "operadores + - * / \\ ^, paréntesis y espacios.")
            .arg(citaNombre(nombre));
    case Error::FormulaLarga:
        // `nombre` is the length that leerFormula() wrote as digits, so it cannot bring in a
        // placeholder that the second arg() would fill.
        return QStringLiteral("La fórmula tiene %1 caracteres, y una fórmula tiene a lo sumo %2.")
            .arg(nombre)
            .arg(EvaluadorCalculo::kLargoMaximo);
    }
    return QString();
}

} // namespace core
