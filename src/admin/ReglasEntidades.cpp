/*
 * Holds the rules for the fields of a payer record: input validators, checks on the typed text,
 * and the conversion of the form's ten texts into values to bind. valores(), sqlInsertar() and
 * asignacionesActualizar() must keep the same column order, since the values are matched to the
 * placeholders by position.
 */
#include "admin/ReglasEntidades.h"

#include "core/TextoFecha.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStringList>

namespace admin::ReglasEntidades
{

namespace
{

// Drops control characters from whatever reaches the field.
class ValidadorTexto : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &entrada, int &posicion) const override
    {
        // Going backwards keeps the indexes still to visit valid after a removal. The cursor steps
        // back for each character removed before it: with a tab at index 1, position 3 becomes 2.
        for (int i = entrada.size() - 1; i >= 0; --i) {
            if (entrada.at(i).category() == QChar::Other_Control) {
                entrada.remove(i, 1);
                if (posicion > i)
                    --posicion;
            }
        }
        return Acceptable;
    }
};

} // namespace

bool epsRequerido(const QString &producto)
{
    return producto == QLatin1String(kProductoConEps);
}

bool correoValido(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return true;
    const int arroba = t.indexOf('@');
    return arroba >= 0 && t.indexOf('.', arroba) > arroba;
}

// Also refuses invisible format characters, which ValidadorTexto lets through.
bool nombreValido(const QString &texto)
{
    for (const QChar c : texto)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    return true;
}

QValidator *validadorNumerico(QObject *padre)
{
    return new QRegularExpressionValidator(QRegularExpression("[0-9.\\-]*"), padre);
}

QValidator *validadorTexto(QObject *padre)
{
    return new ValidadorTexto(padre);
}

QVariant valor(const QString &texto, Forma forma)
{
    const QString t = texto.trimmed();
    // A blank field becomes a null string value, so it is stored as NULL and not as "".
    if (t.isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    switch (forma) {
    case Forma::Propio:
        return core::nombrePropio(t);
    case Forma::Minusculas:
        return t.toLower();
    case Forma::Mayusculas:
        return t.toUpper();
    case Forma::Tal:
        break;
    }
    return t;
}

// Field 6 is put in upper case for a new record and just trimmed for an existing one. Any text in
// field 10 other than exactly "Disponible" gives false.
QVariantList valores(const QStringList &campos, bool nuevo)
{
    auto campo = [&campos](int n) { return campos.value(n - 1); };
    return {valor(campo(1)),
            valor(campo(2), Forma::Propio),
            valor(campo(3), Forma::Propio),
            valor(campo(4)),
            valor(campo(5), Forma::Minusculas),
            valor(campo(6), nuevo ? Forma::Mayusculas : Forma::Tal),
            valor(campo(7), Forma::Propio),
            valor(campo(8)),
            valor(campo(9)),
            campo(10) == QLatin1String("Disponible")};
}

QString sqlInsertar()
{
    return "INSERT INTO Entidades (NoIdentificacion, Nombre, Direccion, Telefono, CorreoE, "
           "RNumero, Contacto, ContactoTelMovil, ContactoTelOtro, Activo) VALUES (?, ?, ?, ?, ?, "
           "?, ?, ?, ?, ?)";
}

// Just the assignments: the statement around them must supply the table and the row condition.
QString asignacionesActualizar()
{
    return "NoIdentificacion = ?, Nombre = ?, Direccion = ?, Telefono = ?, CorreoE = ?, "
           "RNumero = ?, Contacto = ?, ContactoTelMovil = ?, ContactoTelOtro = ?, Activo = ?";
}

} // namespace admin::ReglasEntidades
