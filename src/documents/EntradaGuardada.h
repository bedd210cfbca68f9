#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

class QSqlRecord;

namespace documents
{

// What a stored entry is read from, apart from its documents' pages.
namespace entrada
{

// The header with its author's signature preferences; the author is joined
// as optional, so an entry whose author was deleted still opens.
QString sqlEncabezado();
QString sqlDocumentos();
QString sqlPrescripciones();
QString sqlImagenes();
// A document's stored row: `tabla` is the quoted structure data table.
QString sqlDocumento(const QString &tabla);

struct Encabezado {
    QDate Fecha;
    QString Hora;
    QString Clasificacion;
    QString RegistroUsuario;
    QVariant KXpreferenciaDCFirma;
    QString FirmaL1;
    QString FirmaL2;
};
Encabezado leerEncabezado(const QSqlRecord &fila);

// The author's signature picture: "" when the preference is false (NULL
// counts as true), when the name is no plain file-name part (other programs
// compute the same name, so it is never encoded) or when the folder is unknown.
QString rutaFirma(const QString &carpetaReferencias, const QString &autor,
                  const QVariant &preferencia);

struct Imagen {
    QString Nombre;
    QString Archivo;
};
// The image number after "IMG" in a stored file name; -1 when there is none.
int numeroImagen(const QString &archivo);
// By image number (IMG02, IMG11, IMG100), then by name.
void ordenarImagenes(QVector<Imagen> &imagenes);

} // namespace entrada

} // namespace documents
