#pragma once

#include "data/Bd.h"

#include <QDate>
#include <QDateTime>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>

#include <functional>

namespace documents
{

class PaginaCampos;

// One document of an entry: its structure code (the name of its data table)
// and the stored columns of its page, each a field name and its value.
struct DocumentoEntrada {
    QString estructura;
    QVector<QPair<QString, QVariant>> columnas;
};

// Everything an entry store writes, read from the window beforehand.
struct EntradaClinica {
    QString noHistoria;
    QString paciente;      // the patient's name as the entry was opened for it
    QString clasificacion; // as typed
    QDate fecha;
    QTime hora;
    QString autor;
    QVector<DocumentoEntrada> documentos;
    QVector<QPair<QString, QString>> prescripciones; // name, text
    QStringList imagenes;                            // names; image n at n - 1
    // The identity its recovery copies name; stored with it, and an entry of
    // an identity already stored is not stored again. None: no such check.
    QString identidad;
};

// The stored columns of a page, by its title tags in index order: texts
// NULL when empty (blanks kept), numbers the value or 0, yes/no a boolean,
// dates the date or NULL, calculated values their number as text or "0".
QVector<QPair<QString, QVariant>> columnasPagina(const PaginaCampos &pagina);

// The classification as stored: NULL for a blank box, else sentence case.
QVariant clasificacionGuardada(const QString &texto);

// Stem of image `n`'s picture files: history number (as
// data::NombreArchivo::codificar gives it), "DOC", the entry
// number in three digits, "IMG", `n` in two digits, "-" and the moment as
// day, month, two-digit year, hour (00-23), minutes and seconds.
QString troncoImagen(const QString &noHistoria, int noDocumento, int n, const QDateTime &momento);

// Where an entry is stored, in the user's words: "el documento No. <n> de la
// historia '<noHistoria>'".
QString textoDocumentoGuardado(const QString &noHistoria, int noDocumento);
// The message when an entry is not stored because it was stored already
// (ResultadoGuardado::yaGuardada), at `noHistoria`, `noDocumento`.
QString textoYaGuardada(const QString &noHistoria, int noDocumento);

struct ResultadoGuardado {
    bool ok = false;
    int noDocumento = 0;
    // Refused because the store no longer has the entry's patient.
    bool pacienteAusente = false;
    // Refused because the entry was stored already (its identity is there):
    // that entry's history number and document number.
    bool yaGuardada = false;
    QString yaGuardadaEn;
    int yaGuardadaNo = 0;
    // The failure: its statement with placeholders and the record key.
    data::ErrorBd error;
};

// Writes an entry into Documentos, DocumentosC, each structure data table,
// DocumentosP and DocumentosD with its picture files, all in one
// transaction: the number is drawn inside it under the write lock, and any
// failure rolls everything back and removes the files this store wrote. An
// entry whose patient the store no longer has is refused, and so is one whose
// identity the store holds already; the identity is written in the same
// transaction, so that from its commit on the entry's copies are known as
// copies of a stored entry.
// Under the same lock it first sweeps what an interrupted store left.
class GuardadoEntrada
{
public:
    // Writes image `n`'s picture to `temporal`, then as a JPEG at `final`.
    using EscritorImagen =
        std::function<bool(int n, const QString &temporal, const QString &final, QString *error)>;

    GuardadoEntrada(const QString &cadena, const QString &carpetaPrograma,
                    const QString &carpetaArchivo, EscritorImagen escritor);

    // `aviso` is called with 5 to 1 as the store goes through its steps.
    void alPaso(std::function<void(int)> aviso) { m_alPaso = std::move(aviso); }

    ResultadoGuardado guardar(const EntradaClinica &entrada);
    // Files the last store wrote and kept (pictures of a committed entry).
    const QStringList &archivos() const { return m_archivos; }

private:
    bool ejecutar(data::Conexion &c, const QString &sql, const QVariantList &valores);
    bool fallar(const QString &descripcion, const QString &detalle);
    bool escribirDocumento(data::Conexion &c, const DocumentoEntrada &d);
    bool escribirImagenes(data::Conexion &c, const EntradaClinica &e);
    // Removes what a store stopped half-way (a killed process) left behind,
    // older than `inicio`: every temporary picture file, and the pictures
    // that a store's list names and no row does.
    void barrerRestos(data::Conexion &c, const QDateTime &inicio);
    void paso(int n)
    {
        if (m_alPaso)
            m_alPaso(n);
    }

    std::function<void(int)> m_alPaso;
    QString m_cadena;
    QString m_programa;
    QString m_archivo;
    EscritorImagen m_escritor;
    QString m_noHistoria;
    int m_noDocumento = 0;
    data::ErrorBd m_error;
    QStringList m_archivos;
    QString m_lista; // this store's list of the pictures it writes
};

} // namespace documents
