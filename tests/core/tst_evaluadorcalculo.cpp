/*
 * Table-driven Qt Test cases that fix how formulas over named fields are evaluated, checked,
 * scanned for references and ordered by dependency. Each slot ending in _data fills a table of
 * rows, and the slot with the same name without that suffix runs once per row, fetching its cells
 * by column name. Evaluation rows pass a formula and a lookup to evaluar and compare the message,
 * text and number that come back, while revisar gets a test for which names exist and no values.
 * The last two groups feed dependency lists to the ordering and cycle functions. The test class
 * holds no fields, so slots share no state and no slot depends on another having run.
 */
#include "core/EvaluadorCalculo.h"
#include "core/OrdenCalculo.h"

#include <QTest>

using namespace core;

// Test tables store cells by meta-type, and the orden and camposEnCiclo tables have QList<int>
// columns. The macro specialises a global template, so it has to stay outside any namespace.
Q_DECLARE_METATYPE(QList<int>)

using Valor = EvaluadorCalculo::Valor;

namespace
{

// Binds each name to a field's text, as a page hands it over; names not in the
// map are no field.
EvaluadorCalculo::Buscador buscadorDe(const QVariantMap &textos)
{
    // The map is captured by value, so the returned function stays usable after the caller's map
    // is gone.
    return [textos](const QString &nombre) {
        // The key match is exact, case included. A field that exists with empty text still goes
        // through deTexto, which makes it a type mismatch and not a missing field.
        const auto it = textos.constFind(nombre);
        return it == textos.cend() ? Valor::noEncontrado() : Valor::deTexto(it->toString());
    };
}

// Wraps the number 1 in the given number of parenthesis pairs: anidado(2) gives ((1)). The rows
// use it on both sides of the nesting limit, with 150 accepted and 300 refused.
QString anidado(int niveles)
{
    return QString(niveles, '(') + QStringLiteral("1") + QString(niveles, ')');
}

} // namespace

// Qt Test finds the cases through the private slots and pairs them by name, so a test and its
// _data slot must be renamed together or QFETCH has no table to read.
class TstEvaluadorCalculo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void calcula_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QVariantMap>("campos");
        // Expected text uses a decimal comma and at most fifteen significant digits, switching to
        // exponent form for very large or very small results.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");

        const QVariantMap ninguno;
        QTest::newRow("producto antes que suma") << "1+2*3" << ninguno << "7" << 7.0;
        QTest::newRow("parentesis") << "(1+2)*3" << ninguno << "9" << 9.0;
        QTest::newRow("coma decimal") << "70/(2*2)" << ninguno << "17,5" << 17.5;
        // 10^15 needs sixteen digits and so takes an exponent, while 999999999999999, with
        // fifteen, is written in full. On the small side 0,0001 is still plain and 1/100000
        // becomes 1E-05.
        QTest::newRow("exponente grande") << "10^15" << ninguno << "1E+15" << 1e15;
        QTest::newRow("exponente pequeno") << "1/100000" << ninguno << "1E-05" << 1e-5;
        QTest::newRow("exponente pequeno negativo") << "-1/100000" << ninguno << "-1E-05" << -1e-5;
        QTest::newRow("quince cifras sin exponente")
            << "999999999999999" << ninguno << "999999999999999" << 999999999999999.0;
        QTest::newRow("diez milesima sin exponente") << "1/10000" << ninguno << "0,0001" << 1e-4;
        QTest::newRow("quince cifras significativas")
            << "1/3" << ninguno << "0,333333333333333" << 0.333333333333333;
        // In binary floating point 0.1 + 0.2 is 0.30000000000000004; rounding the text to fifteen
        // digits leaves 0,3.
        QTest::newRow("sin resto binario")
            << "[a]+[b]" << QVariantMap{{"a", "0,1"}, {"b", "0,2"}} << "0,3" << 0.3;
        // Powers group from the left: (2^3)^2 = 8^2 = 64, where grouping from the right would give
        // 2^9 = 512.
        QTest::newRow("potencia de izquierda a derecha") << "2^3^2" << ninguno << "64" << 64.0;
        QTest::newRow("exponente con signo") << "2^-1" << ninguno << "0,5" << 0.5;
        // The power binds tighter than a leading minus, so this is -(2^2) = -4 and not (-2)^2 = 4.
        QTest::newRow("menos despues de potencia") << "-2^2" << ninguno << "-4" << -4.0;
        QTest::newRow("cero a la cero") << "0^0" << ninguno << "1" << 1.0;
        QTest::newRow("base negativa entera") << "(-8)^3" << ninguno << "-512" << -512.0;
        // The doubled backslash is a C++ escape for one \, the integer division. It ranks below
        // the product: 10\(3*2) = 10\6 = 1, where working from the left would give 3*2 = 6.
        QTest::newRow("entera despues de producto") << "10\\3*2" << ninguno << "1" << 1.0;
        // Both operands are rounded to whole numbers before dividing: 7,5 becomes 8 and 8\2 = 4.
        // Dividing first would give 3.75 and then 3.
        QTest::newRow("entera redondea operandos")
            << "[a]\\2" << QVariantMap{{"a", "7,5"}} << "4" << 4.0;
        // Halves round to the even neighbour, so 2,5 becomes 2, while 7,5 in a later row becomes 8
        // and 6,5 becomes 6.
        QTest::newRow("entera mitad a par") << "[a]\\1" << QVariantMap{{"a", "2,5"}} << "2" << 2.0;
        // The quotient -3.5 is cut towards zero to -3; rounding down would give -4.
        QTest::newRow("entera trunca negativos") << "-7\\2" << ninguno << "-3" << -3.0;
        // From the left, 100\7 = 14 and 14\2 = 7. From the right it would be 7\2 = 3 and then
        // 100\3 = 33.
        QTest::newRow("entera de izquierda a derecha") << "100\\7\\2" << ninguno << "7" << 7.0;
        QTest::newRow("entera antes que suma") << "1+7\\2" << ninguno << "4" << 4.0;
        QTest::newRow("resta de izquierda a derecha") << "1-2-3" << ninguno << "-4" << -4.0;
        QTest::newRow("division de izquierda a derecha") << "8/4/2" << ninguno << "1" << 1.0;
        QTest::newRow("signo tras operador") << "2*-3" << ninguno << "-6" << -6.0;
        QTest::newRow("menos menos") << "2--3" << ninguno << "5" << 5.0;
        // Any run of signs before an operand is accepted; the two minuses here cancel out.
        QTest::newRow("signos repetidos") << "+-+-2" << ninguno << "2" << 2.0;
        QTest::newRow("blancos") << " 1 +\t2 " << ninguno << "3" << 3.0;
        QTest::newRow("ceros a la izquierda") << "007*2" << ninguno << "14" << 14.0;

        QTest::newRow("referencia repetida")
            << "[cpo1]/([cpo2]*[cpo2])" << QVariantMap{{"cpo1", "70"}, {"cpo2", "2"}} << "17,5"
            << 17.5;
        QTest::newRow("valor con coma") << "[a]\\1" << QVariantMap{{"a", "7,5"}} << "8" << 8.0;
        QTest::newRow("valor con coma a par")
            << "[a]\\1" << QVariantMap{{"a", "6,5"}} << "6" << 6.0;
        // A decimal point is accepted in a field's value although the same mark written in the
        // formula is refused, as the rows of falla_data show.
        QTest::newRow("valor con punto") << "[a]*2" << QVariantMap{{"a", "1.25"}} << "2,5" << 2.5;
        QTest::newRow("valor sostenido, no el mostrado")
            << "[n]+1" << QVariantMap{{"n", "1234"}} << "1235" << 1235.0;
        // A negative value is one operand: text put in place would read --3^2 = 9.
        QTest::newRow("valor negativo es un operando")
            << "-[a]^2" << QVariantMap{{"a", "-3"}} << "-9" << -9.0;
        // A name runs from the first opening bracket to the next closing one, so the second [ is
        // part of the name and the lookup is asked for "[a".
        QTest::newRow("nombre con corchete") << "[[a]+1" << QVariantMap{{"[a", "2"}} << "3" << 3.0;
        QTest::newRow("parentesis anidados") << anidado(150) << ninguno << "1" << 1.0;
    }
    void calcula()
    {
        QFETCH(QString, formula);
        QFETCH(QVariantMap, campos);
        QFETCH(QString, texto);
        QFETCH(double, valor);

        const EvaluadorCalculo::Resultado r =
            EvaluadorCalculo::evaluar(formula, buscadorDe(campos));
        // The message is compared first because a failed QCOMPARE prints it and leaves the slot,
        // which tells more than a bare false from r.ok.
        QCOMPARE(r.error, QString());
        QVERIFY(r.ok);
        QCOMPARE(r.codigo, EvaluadorCalculo::Error::Ninguno);
        QCOMPARE(r.texto, texto);
        // QCOMPARE on doubles allows a small relative difference, so the exact digits are held by
        // the text comparison above.
        QCOMPARE(r.valor, valor);
    }

    // The rows also fix which failure wins when a formula has several: unrecognised characters
    // come first, then syntax, then missing fields, then arithmetic.
    void falla_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QVariantMap>("campos");
        QTest::addColumn<QString>("error");

        const QVariantMap ninguno;
        const QString division = QStringLiteral("División por cero");
        const QString desbordamiento = QStringLiteral("Desbordamiento");
        const QString argumento = QStringLiteral("Llamada o argumento de procedimiento no válido");
        const QString sintaxis = QStringLiteral("Error de sintaxis");
        const QString parentesis = QStringLiteral("Se esperaba ')'");
        const QString tipos = QStringLiteral("No coinciden los tipos");
        // Whatever a formula holds outside its references but digits,
        // operators, parentheses and blanks, a decimal mark as well.
        const QString caracter =
            QStringLiteral("La fórmula incluye operadores o caracteres no reconocidos («%1»): "
                           "solo puede tener campos entre corchetes, números enteros, los "
                           "operadores + - * / \\ ^, paréntesis y espacios.");

        QTest::newRow("uno entre cero") << "1/0" << ninguno << division;
        QTest::newRow("campo en cero")
            << "[a]/[b]" << QVariantMap{{"a", "70"}, {"b", "0"}} << division;
        QTest::newRow("entera entre cero") << "5\\0" << ninguno << division;
        // The divisor is rounded before the zero check, so 0,4 counts as 0.
        QTest::newRow("entera entre cero redondeado")
            << "5\\[b]" << QVariantMap{{"b", "0,4"}} << division;
        // Zero over zero reports overflow, unlike any other number over zero in these rows.
        QTest::newRow("cero entre cero") << "0/0" << ninguno << desbordamiento;
        QTest::newRow("potencia fuera de rango") << "10^400" << ninguno << desbordamiento;
        // 1E+200 squared is 1E+400, beyond the largest double, about 1.8E+308. The field's text
        // may use an exponent, though a formula may not.
        QTest::newRow("producto fuera de rango")
            << "[a]*[a]" << QVariantMap{{"a", "1E+200"}} << desbordamiento;
        QTest::newRow("numero fuera de rango")
            << "1" + QString(400, '0') << ninguno << desbordamiento;
        // Integer division works within signed 32 bits, whose largest value is 2147483647; this
        // operand is one more.
        QTest::newRow("entera con operando de mas de 32 bits")
            << "2147483648\\1" << ninguno << desbordamiento;
        // Rounding happens before the range check: 2147483647,5 goes to the even neighbour
        // 2147483648, which no longer fits.
        QTest::newRow("entera con divisor de mas de 32 bits")
            << "1\\[b]" << QVariantMap{{"b", "2147483647,5"}} << desbordamiento;
        // Both operands fit in 32 bits, but the quotient 2147483648 does not.
        QTest::newRow("entera con cociente de mas de 32 bits")
            << "-2147483648\\-1" << ninguno << desbordamiento;
        QTest::newRow("anidamiento excesivo") << anidado(300) << ninguno << desbordamiento;
        // Zero to a negative power is reported as an invalid argument and not as a division by
        // zero.
        QTest::newRow("cero a potencia negativa") << "0^-1" << ninguno << argumento;
        // A negative base takes whole exponents, as (-8)^3 does in calcula_data, but not a
        // fraction such as 1/3.
        QTest::newRow("base negativa fraccion") << "(-8)^(1/3)" << ninguno << argumento;
        QTest::newRow("vacio") << "" << ninguno << sintaxis;
        QTest::newRow("solo blancos") << "  " << ninguno << sintaxis;
        QTest::newRow("falta operando") << "2+" << ninguno << sintaxis;
        QTest::newRow("falta primer operando") << "*2" << ninguno << sintaxis;
        QTest::newRow("dos operadores") << "2**3" << ninguno << sintaxis;
        QTest::newRow("parentesis vacios") << "()" << ninguno << sintaxis;
        // Blanks separate operands and do not join digits, so this is two numbers with no operator
        // and not 12.
        QTest::newRow("operandos seguidos") << "1 2" << ninguno << sintaxis;
        QTest::newRow("parentesis seguidos") << "(1)(2)" << ninguno << sintaxis;
        // A surplus closing parenthesis is a plain syntax error; the message about an expected ')'
        // is for one that was opened and not closed.
        QTest::newRow("cierre sin apertura") << "1+2)" << ninguno << sintaxis;
        // The lookup does hold "a b", but a blank keeps the brackets from forming a reference, so
        // the [ itself is reported as the unrecognised character.
        QTest::newRow("nombre con blanco")
            << "[a b]+1" << QVariantMap{{"a b", "1"}} << caracter.arg("[");
        QTest::newRow("corchete sin cierre") << "[a+1" << ninguno << caracter.arg("[");
        QTest::newRow("cierre de corchete suelto") << "a]+1" << ninguno << caracter.arg("a");
        QTest::newRow("corchetes vacios") << "[]+1" << ninguno << caracter.arg("[");
        QTest::newRow("coma decimal escrita") << "2,5+1" << ninguno << caracter.arg(",");
        QTest::newRow("exponente escrito") << "1E5" << ninguno << caracter.arg("E");
        QTest::newRow("punto solo") << "." << ninguno << caracter.arg(".");
        QTest::newRow("dos puntos") << "1.2.3" << ninguno << caracter.arg(".");
        QTest::newRow("punto sin cifras a un lado") << ".5+5." << ninguno << caracter.arg(".");
        QTest::newRow("llamada") << "CreateObject(\"x\")" << ninguno << caracter.arg("C");
        // A mark written in the formula is never read as a number, with a
        // field's value beside it or not.
        QTest::newRow("punto decimal escrito")
            << "[a]*1.5" << QVariantMap{{"a", "2"}} << caracter.arg(".");
        QTest::newRow("miles escritos")
            << "[a]+1.500" << QVariantMap{{"a", "2"}} << caracter.arg(".");
        // The formula has both a comma and a missing last operand; the character is what gets
        // reported.
        QTest::newRow("caracteres antes que sintaxis") << "1,5+" << ninguno << caracter.arg(",");
        // Two parentheses open and three close, so the last one is left over after 100.
        QTest::newRow("ejemplo de la ayuda")
            << "(([cpo1] * [cpo2]) / [cpo3]) + 100)"
            << QVariantMap{{"cpo1", "1"}, {"cpo2", "2"}, {"cpo3", "3"}} << sintaxis;
        QTest::newRow("sintaxis antes que campos") << "[typo]+" << ninguno << sintaxis;
        QTest::newRow("sin cierre") << "(1+2" << ninguno << parentesis;
        // After an operand inside parentheses the closing one is expected, so the same "1 2" that
        // is a syntax error on its own gives a different message here.
        QTest::newRow("otra cosa en lugar del cierre") << "(1 2)" << ninguno << parentesis;
        QTest::newRow("campo inexistente")
            << "[typo]+1" << QVariantMap{{"cpo1", "1"}} << "No se encontró el campo 'typo'";
        QTest::newRow("nombre con otras mayusculas")
            << "[CPO1]+1" << QVariantMap{{"cpo1", "1"}} << "No se encontró el campo 'CPO1'";
        // The division by zero stands first in the formula, yet the missing field is reported, so
        // names are looked up before anything is computed.
        QTest::newRow("campos antes que aritmetica")
            << "1/0+[typo]" << ninguno << "No se encontró el campo 'typo'";
        QTest::newRow("texto no numerico") << "[t]+1" << QVariantMap{{"t", "abc"}} << tipos;
        QTest::newRow("texto vacio") << "[t]+1" << QVariantMap{{"t", ""}} << tipos;
        QTest::newRow("texto con codigo")
            << "[t]+1" << QVariantMap{{"t", "CreateObject(\"x\")"}} << tipos;
        // A field's text is converted to a number as a whole and is not parsed as part of the
        // formula, so parentheses and operators in it are a type mismatch.
        QTest::newRow("texto con aritmetica") << "[t]+1" << QVariantMap{{"t", "1)+(1"}} << tipos;
        // One digit plus 8000 times the two characters "+1" makes 16001, one over the limit.
        QTest::newRow("formula mas larga que el limite")
            << "1" + QString("+1").repeated(8000) << ninguno
            << "La fórmula tiene 16001 caracteres, y una fórmula tiene a lo sumo 16000.";
    }
    void falla()
    {
        QFETCH(QString, formula);
        QFETCH(QVariantMap, campos);
        QFETCH(QString, error);

        const EvaluadorCalculo::Resultado r =
            EvaluadorCalculo::evaluar(formula, buscadorDe(campos));
        // The message tells the failures apart; the code is checked just for being set. A failed
        // result must also carry empty text and 0.0, so no partial result reaches a caller.
        QCOMPARE(r.error, error);
        QVERIFY(!r.ok);
        QVERIFY(r.codigo != EvaluadorCalculo::Error::Ninguno);
        QCOMPARE(r.texto, QString());
        QCOMPARE(r.valor, 0.0);
    }

    // Each name is bound once, in the order written, exactly as written; a
    // formula with a syntax error binds nothing.
    void consultaCadaNombreUnaVez_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("consultas");
        // Three references lead to two lookups, b before a, because the order is that of first
        // appearance and not alphabetical.
        QTest::newRow("repetidos") << "[b]*[a]+[b]" << QStringList{"b", "a"};
        QTest::newRow("mayusculas distintas") << "[A]+[a]" << QStringList{"A", "a"};
        QTest::newRow("error de sintaxis") << "[b]*[a]+" << QStringList();
        QTest::newRow("sin referencias") << "1+1" << QStringList();
    }
    void consultaCadaNombreUnaVez()
    {
        QFETCH(QString, formula);
        QFETCH(QStringList, consultas);
        QStringList pedidos;
        // The lookup records each name it is asked for and answers 1.0, so evaluation goes on past
        // the first field. It writes to the local list by reference, and the list is compared
        // after evaluar has returned.
        EvaluadorCalculo::evaluar(formula, [&pedidos](const QString &nombre) {
            pedidos.append(nombre);
            return Valor::de(1.0);
        });
        QCOMPARE(pedidos, consultas);
    }

    // The lookup argument can be left out: every reference then counts as a missing field, while a
    // formula of plain numbers still works.
    void sinBuscadorNingunCampoExiste()
    {
        QCOMPARE(EvaluadorCalculo::evaluar(QStringLiteral("[a]+1")).error,
                 QStringLiteral("No se encontró el campo 'a'"));
        QCOMPARE(EvaluadorCalculo::evaluar(QStringLiteral("1+1")).texto, QStringLiteral("2"));
    }

    // Whether a formula can be worked out whatever its fields hold: what
    // fails for every value fails here, what may fail for some values
    // (a division by a field) passes.
    void revisa_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("error"); // "" when it can be worked out
        QTest::newRow("bien") << "[a]*2+[b]"
                              << "";
        QTest::newRow("divide por un campo") << "7/[a]"
                                             << "";
        QTest::newRow("con blancos y saltos") << " [a] *\r\n2 "
                                              << "";
        QTest::newRow("solo números") << "7/2"
                                      << "";
        // The expected message is built by descripcion from the error code and the offending
        // character, so this row follows changes to the wording.
        QTest::newRow("decimal con coma")
            << "[a]*1,5"
            << EvaluadorCalculo::descripcion(EvaluadorCalculo::Error::CaracterNoReconocido, ",");
        QTest::newRow("decimal con punto")
            << "[a]*1.5"
            << EvaluadorCalculo::descripcion(EvaluadorCalculo::Error::CaracterNoReconocido, ".");
        QTest::newRow("sin cerrar") << "([a]*2"
                                    << "Se esperaba ')'";
        QTest::newRow("operador de más") << "[a]**2"
                                         << "Error de sintaxis";
        QTest::newRow("campo que no hay") << "[a]+[z]"
                                          << "No se encontró el campo 'z'";
        // No field takes part in the divisor 1-1, so the formula fails whatever a holds, unlike
        // 7/[a] above.
        QTest::newRow("números que dividen por cero") << "7/(1-1)"
                                                      << "División por cero";
        QTest::newRow("números que desbordan") << "10^400"
                                               << "Desbordamiento";
        // A formula is read only up to its bound: one longer is refused by
        // its length, before it is read (a damaged file's took seconds).
        const auto larga = [](qsizetype n) {
            return QStringLiteral("La fórmula tiene %1 caracteres, y una fórmula tiene a lo sumo "
                                  "16000.")
                .arg(n);
        };
        // Exactly at the limit: 3 characters for [a], 7998 times 2 for the additions and 1 more
        // digit give 16000. That last digit turns the final addend into 11.
        QTest::newRow("fórmula en el límite") << "[a]" + QString("+1").repeated(7998) + "1"
                                              << "";
        QTest::newRow("fórmula de un carácter más")
            << "[a]" + QString("+1").repeated(7999) << larga(16001);
        // The length is 1 + 9999998 + 1 = 10000000. The trailing + would be a syntax error, but
        // the length message is expected because that check comes first.
        QTest::newRow("fórmula de diez millones")
            << "1" + QString("+1").repeated(4'999'999) + "+" << larga(10'000'000);
    }
    void revisa()
    {
        QFETCH(QString, formula);
        QFETCH(QString, error);
        // Stands in for the page's fields: a and b exist, so the z in one row is reported as
        // missing.
        const auto existe = [](const QString &n) { return n == "a" || n == "b"; };
        const EvaluadorCalculo::Resultado r = EvaluadorCalculo::revisar(formula, existe);
        // An empty expected message means the formula must be accepted, so the one column covers
        // both outcomes.
        QCOMPARE(r.ok, error.isEmpty());
        QCOMPARE(r.error, error);
    }

    void referencias_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("nombres");
        // Repeats are kept here, in the order written, unlike the lookups made by evaluar, which
        // ask for each name once.
        QTest::newRow("repetidas en orden")
            << "[cpo1]/([cpo2]*[cpo2])" << QStringList{"cpo1", "cpo2", "cpo2"};
        QTest::newRow("ninguna") << "2 + 3" << QStringList();
        QTest::newRow("nombre con blanco") << "[cpo 1] + 1" << QStringList();
        QTest::newRow("nombre con tabulador") << "[cpo\t1] + 1" << QStringList();
        // Brackets that do not form a reference are passed over and the scan goes on, so a later
        // valid reference is still found. Formulas that evaluar would reject can be scanned too.
        QTest::newRow("una con blanco, otra no") << "[a b]+[c]" << QStringList{"c"};
        QTest::newRow("texto tras el primer corchete") << "x[[a]" << QStringList{"[a"};
        QTest::newRow("cierre doble") << "[a]]" << QStringList{"a"};
        QTest::newRow("sin cierre") << "[a" << QStringList();
        QTest::newRow("vacia") << "[]+[b]" << QStringList{"b"};
        QTest::newRow("mayusculas respetadas") << "[Cpo]+[cpo]" << QStringList{"Cpo", "cpo"};
    }
    void referencias()
    {
        QFETCH(QString, formula);
        QFETCH(QStringList, nombres);
        QCOMPARE(EvaluadorCalculo::referencias(formula), nombres);
    }

    void valorDeTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("numero");
        QTest::addColumn<double>("valor");
        QTest::newRow("coma") << "7,5" << true << 7.5;
        QTest::newRow("punto") << "7.5" << true << 7.5;
        QTest::newRow("blancos alrededor") << " 12 " << true << 12.0;
        QTest::newRow("negativo") << "-3" << true << -3.0;
        // With both marks present the point groups thousands and the comma is the decimal mark; a
        // lone point, as in 7.5 above, is the decimal mark.
        QTest::newRow("miles y decimales") << "1.234,5" << true << 1234.5;
        QTest::newRow("letras") << "abc" << false << 0.0;
        QTest::newRow("vacio") << "" << false << 0.0;
        QTest::newRow("aritmetica") << "1+1" << false << 0.0;
    }
    void valorDeTexto()
    {
        QFETCH(QString, texto);
        QFETCH(bool, numero);
        QFETCH(double, valor);
        const Valor v = Valor::deTexto(texto);
        // Text that is no number must come back as NoNumero with a value of 0.0, so callers have
        // to look at the type to tell it from a real zero.
        QCOMPARE(v.tipo, numero ? Valor::Tipo::Numero : Valor::Tipo::NoNumero);
        QCOMPARE(v.numero, valor);
    }

    void orden_data()
    {
        // The targets are the fields to compute. The result lists them after whatever they read,
        // including fields that were not asked for: asking for 2 yields 7, 5, 2.
        QTest::addColumn<QList<int>>("objetivos");
        QTest::addColumn<QList<int>>("orden");
        QTest::addColumn<QList<int>>("ciclo");
        // 2 reads 5, 5 reads 7; 3 reads nothing; 8 and 9 read each other; 10
        // reads itself; 11 reads 8.
        QTest::newRow("cadena antes") << QList<int>{2} << QList<int>{7, 5, 2} << QList<int>();
        // Targets with no dependency between them come out in ascending number, whatever order
        // they were requested in.
        QTest::newRow("independientes en orden")
            << QList<int>{7, 3} << QList<int>{3, 7} << QList<int>();
        // Ascending order gives way to dependencies: 5 would come before 7, but it reads 7 and so
        // follows it.
        QTest::newRow("lo leído primero")
            << QList<int>{7, 3, 5} << QList<int>{3, 7, 5} << QList<int>();
        QTest::newRow("todos sin ciclo")
            << QList<int>{2, 3, 5, 7} << QList<int>{7, 5, 2, 3} << QList<int>();
        QTest::newRow("ciclo") << QList<int>{9} << QList<int>() << QList<int>{8, 9};
        QTest::newRow("a sí mismo") << QList<int>{10} << QList<int>() << QList<int>{10};
        // Members of a cycle are left out of the order and reported apart, while 11, which reads
        // one of them without belonging to the cycle, keeps its place.
        QTest::newRow("lee un ciclo") << QList<int>{11, 3} << QList<int>{3, 11} << QList<int>{8, 9};
    }

    void orden()
    {
        QFETCH(QList<int>, objetivos);
        QFETCH(QList<int>, orden);
        QFETCH(QList<int>, ciclo);
        const QMap<int, QList<int>> lee{{2, {5}}, {5, {7}}, {3, {}},    {7, {}},
                                        {8, {9}}, {9, {8}}, {10, {10}}, {11, {8}}};
        const OrdenCalculo r = ordenCalculo(lee, objetivos);
        QCOMPARE(r.orden, orden);
        QCOMPARE(r.ciclo, ciclo);
    }

    // Cycles named as the save and the configuration test report them.
    void camposEnCiclo_data()
    {
        QTest::addColumn<QStringList>("nombres");
        QTest::addColumn<QStringList>("formulas");
        // Positions in the list of names from which to follow references; an empty list looks at
        // all the fields.
        QTest::addColumn<QList<int>>("desde");
        QTest::addColumn<QStringList>("ciclo");
        QTest::newRow("se leen entre sí")
            << QStringList{"cpo1", "cpo2"} << QStringList{"[cpo2]+1", "[cpo1]+1"} << QList<int>()
            << QStringList{"cpo1", "cpo2"};
        QTest::newRow("cadena sin ciclo")
            << QStringList{"a", "b", "c"} << QStringList{"[b]*2", "[c]+1", "3"} << QList<int>()
            << QStringList();
        // a reads b, b reads c and c reads a. The field d leads into the cycle but nothing in it
        // reads d, so d is not named.
        QTest::newRow("tres en ciclo y uno que lo lee")
            << QStringList{"d", "a", "b", "c"} << QStringList{"[a]+1", "[b]+1", "[c]+1", "[a]*2"}
            << QList<int>() << QStringList{"a", "b", "c"};
        QTest::newRow("desde un campo que lo lee")
            << QStringList{"d", "a", "b"} << QStringList{"[a]+1", "[b]+1", "[a]+1"} << QList<int>{0}
            << QStringList{"a", "b"};
        // x reads no field, so a search that starts there does not reach the cycle between a and b
        // and reports nothing.
        QTest::newRow("desde un campo aparte")
            << QStringList{"x", "a", "b"} << QStringList{"2", "[b]+1", "[a]+1"} << QList<int>{0}
            << QStringList();
        // Names match by exact case, so [CPO2] does not refer to cpo2 and the loop is not closed.
        QTest::newRow("otra letra no es el campo")
            << QStringList{"cpo1", "cpo2"} << QStringList{"[CPO2]+1", "[cpo1]+1"} << QList<int>()
            << QStringList();
        QTest::newRow("nombre con espacio no es referencia")
            << QStringList{"a", "b"} << QStringList{"[b ]+1", "[a]+1"} << QList<int>()
            << QStringList();
    }

    void camposEnCiclo()
    {
        QFETCH(QStringList, nombres);
        QFETCH(QStringList, formulas);
        QFETCH(QList<int>, desde);
        QFETCH(QStringList, ciclo);
        QVector<FormulaCampo> calculados;
        // Names and formulas are paired by position, so both lists in a row must have the same
        // length; a position in desde refers to this same order.
        for (int i = 0; i < nombres.size(); ++i)
            calculados.append({nombres.at(i), formulas.at(i)});
        // The core:: prefix is required: inside the class, the slot of the same name hides the
        // free function.
        QCOMPARE(core::camposEnCiclo(calculados, desde), ciclo);
    }
};

// QTEST_MAIN supplies the main function that runs the slots. The .moc file is included because a
// Q_OBJECT class defined in a source file needs its generated meta-object code compiled in the
// same unit.
QTEST_MAIN(TstEvaluadorCalculo)
#include "tst_evaluadorcalculo.moc"
