/*
 * Builds and splits the semicolon-separated text of list fields, and supplies their default query
 * runner.
 */
#include "documents/ListasCampos.h"

#include "data/TextoArchivo.h"

namespace documents
{

QString textoErrorLista(const QString &motivo)
{
    // Long enough for a server's sentence and the name it quotes.
    constexpr int kLargoMotivo = 200;
    // Folds line breaks and runs of spaces as well: "a; b" and "c" on two lines become "a, b c".
    const QString linea = QString(motivo).replace(QLatin1Char(';'), QLatin1Char(',')).simplified();
    if (linea.isEmpty())
        return kErrorLista;
    return kErrorLista + QStringLiteral(": ") + data::Texto::recortado(linea, kLargoMotivo);
}

QStringList itemsLista(const QString &texto)
{
    // Splitting "" would give one empty item, hence the separate case; "a;;b" gives three.
    return texto.isEmpty() ? QStringList() : texto.split(';');
}

ConsultorLista consultorSoloLectura()
{
    return [](const QString &cadena, const QString &sql, const QString &valor, int milisegundos) {
        return data::Bd::consultarSoloLectura(cadena, sql, valor, true,
                                              data::Bd::kFilasConsultaUsuario, milisegundos);
    };
}

} // namespace documents
