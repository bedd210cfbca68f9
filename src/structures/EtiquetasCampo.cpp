/*
 * Packs and unpacks the small texts kept in control Tags, whose parts are joined by kSeparador.
 * Reading is lenient: missing parts come back empty or false, and whatever follows the last
 * expected part is dropped.
 */
#include "structures/EtiquetasCampo.h"

#include "structures/Campo.h"
#include "structures/TiposCampo.h"

namespace structures
{

namespace
{

const QString kRequerido = QStringLiteral("SR");
const QString kOpcional = QStringLiteral("NR");

} // namespace

// "Edad¶X¶SR" gives name "Edad", code "X" and required true. Without a third part, or with one
// other than exactly "SR", the field reads as optional.
TituloCampo TituloCampo::leer(const QString &tag)
{
    TituloCampo t;
    const int a = tag.indexOf(kSeparador);
    t.nombre = a < 0 ? tag : tag.left(a);
    if (a < 0)
        return t;
    const int b = tag.indexOf(kSeparador, a + 1);
    t.codigo = b < 0 ? tag.mid(a + 1) : tag.mid(a + 1, b - a - 1);
    if (b >= 0) {
        const int c = tag.indexOf(kSeparador, b + 1);
        t.requerido = (c < 0 ? QStringView(tag).mid(b + 1)
                             : QStringView(tag).mid(b + 1, c - b - 1)) == kRequerido;
    }
    return t;
}

QString TituloCampo::texto() const
{
    return textoSinMarca() + kSeparador + (requerido ? kRequerido : kOpcional);
}

QString TituloCampo::textoSinMarca() const
{
    return nombre + kSeparador + codigo;
}

const DescriptorCampo *TituloCampo::descriptor() const
{
    return descriptorCampo(codigo);
}

// "5¶100" gives step "5" and limit "100"; "5" alone gives an empty limit.
PasoBoton PasoBoton::leer(const QString &tag)
{
    const int a = tag.indexOf(kSeparador);
    if (a < 0)
        return {tag, QString()};
    const int b = tag.indexOf(kSeparador, a + 1);
    return {tag.left(a), b < 0 ? tag.mid(a + 1) : tag.mid(a + 1, b - a - 1)};
}

QString PasoBoton::texto() const
{
    return paso + kSeparador + limite;
}

} // namespace structures
