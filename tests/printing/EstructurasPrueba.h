#pragma once

#include "data/Bd.h"
#include "fixtures/ClinicaPrueba.h"
#include "printing/CaminosImpresion.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariantList>
#include <QVector>

// Test structures of texts placed in centimetres, each of a patient of its
// own who has one stored entry of it, as the printing roads of
// CaminosImpresion.h print them.

// A short text field of a test structure, in centimetres, with the value its
// stored entry holds (also its default, which the design page shows).
struct CampoPrueba {
    QString campo;
    QString titulo;
    double lateral, superior, ancho, alto;
    QString valor;
    QString tipo = {}; // a kind without a value ("TTULO", "TTSEP"); empty: a text
};

// A structure of one patient's: its fields and its stored entry 1.
struct EstructuraPrueba {
    QString nombre;
    QString titulo;
    QString paciente;
    QVector<CampoPrueba> campos;
};

// A field's kind: a value of several lines is a long text.
inline QString tipoDe(const CampoPrueba &c)
{
    if (!c.tipo.isEmpty())
        return c.tipo;
    return c.valor.contains('\n') ? "TXTAM" : "TXTCT";
}

// Writes `e` into `clinica`: its patient, the structure and its fields, its
// data table and entry 1 of it, written by "Administrador" on 15/03/2024.
inline bool agregarEstructura(ClinicaPrueba &clinica, const EstructuraPrueba &e)
{
    if (!clinica.agregarPaciente(e.paciente, "Paciente " + e.paciente, "9" + e.paciente) ||
        !clinica.ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {e.nombre, e.titulo, true}))
        return false;
    QStringList columnas, definiciones;
    QVariantList valores{e.paciente, 1};
    int orden = 0;
    for (const CampoPrueba &c : e.campos) {
        if (!clinica.ejecutar(
                "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
                "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, "
                "Activo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {e.nombre, ++orden, c.campo, c.titulo, tipoDe(c), QString::number(c.lateral),
                 QString::number(c.superior), QString::number(c.ancho), QString::number(c.alto), "",
                 tipoDe(c) == "TXTCT" ? "100" : "", "ZUV5¶" + c.valor + "¶", "0", true}))
            return false;
        if (!c.tipo.isEmpty())
            continue; // a title has no column
        columnas << c.campo;
        valores << c.valor;
        definiciones << columnas.last() + (tipoDe(c) == "TXTCT" ? " VARCHAR(100)" : " TEXT");
    }
    return clinica.ejecutar("CREATE TABLE " + e.nombre +
                            " (NoHistoria VARCHAR(15), NoDocumento INTEGER, " +
                            definiciones.join(", ") + ")") &&
           clinica.ejecutar("INSERT INTO Documentos (NoHistoria, NoDocumento, "
                            "Clasificacion, Fecha, Hora, RegistroUsuario) "
                            "VALUES (?, ?, ?, ?, ?, ?)",
                            {e.paciente, 1, "", QDate(2024, 3, 15), "10:00:00", "Administrador"}) &&
           clinica.ejecutar(
               "INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) VALUES (?, ?, ?)",
               {e.paciente, 1, e.nombre}) &&
           clinica.ejecutar("INSERT INTO " + e.nombre + " (NoHistoria, NoDocumento, " +
                                columnas.join(", ") + ") VALUES (?, ?" +
                                QString(", ?").repeated(columnas.size()) + ")",
                            valores);
}

// `e`'s stored entry as the printing roads take it.
inline CaminosImpresion::Documento documentoDe(const EstructuraPrueba &e)
{
    return {e.paciente, "Paciente " + e.paciente, e.nombre, e.titulo};
}

// The entries a road stored beside entry 1 go again: from the data table as
// the store names it (on a server, in small letters), each statement checked.
inline void quitarNuevas(ClinicaPrueba &clinica, const EstructuraPrueba &e)
{
    data::Conexion c(clinica.cadenaDatos());
    for (const QString &t :
         {c.identificador(e.nombre), QString("DocumentosC"), QString("Documentos")}) {
        const QString sql = "DELETE FROM " + t + " WHERE NoHistoria = ? AND NoDocumento <> ?";
        const data::ResultadoBd r = c.ejecutar(sql, {e.paciente, 1});
        QVERIFY2(r.ok, qPrintable(sql + ": " + r.error.descripcion));
    }
}
