/*
 * Fills a test clinic in two steps: llenar writes the definitions of the fields, and
 * guardarEntrada creates the table that holds their values, with one row in it. Both choose the
 * kind of field i with the same index into kClases, so columns and definitions agree although
 * neither step reads what the other wrote. Each works in one transaction and gives false at the
 * first statement that fails.
 */
#pragma once

// A document of 254 fields of every kind ("Documento1") and one stored entry
// of it for patient "H1", written into a test clinic: what the page and
// editor benchmarks open.
#include "data/Bd.h"
#include "fixtures/ClinicaPrueba.h"

#include <QDate>
#include <QStringList>

#include <iterator>

namespace documento_mixto
{

inline constexpr int kCampos = 254;

struct Clase {
    const char *objeto;
    const char *tamano;
    const char *datos;
    const char *formato;
};

// Every kind of the page, the loaders' own and those that get title and frame.
inline const Clase kClases[] = {
    {"TXTCT", "50", "ZUV5¶Sin novedad¶", ""},
    {"TXTAM", "", "ZUV5¶Texto largo¶", ""},
    {"NUMER", "Largo", "ZUV5¶72¶", "#,##0.00"},
    {"NUMIN", "Byte (0 a 255)", "ZUV5¶5¶INC:1;MIN:0;MAX:10", ""},
    {"OSINO", "", "ZUV5¶SI¶", ""},
    {"FECHA", "", "ZUV5¶¶HOY", "dd/mmm/yyyy"},
    {"IMGEN", "", "ZUV5¶cuerpo.png¶", ""},
    {"TTSEP", "", "ZUV5¶¶", ""},
    {"TTULO", "", "ZUV5¶¶", ""},
    {"LSTDO", "", "ZUV5¶¶Uno;Dos;Tres", ""},
};

inline bool llenar(ClinicaPrueba &clinica)
{
    return data::Bd::transaccion(clinica.cadenaDatos(), [&](data::Conexion &c) {
        for (int i = 1; i <= kCampos; ++i) {
            // i starts at 1, so field 1 takes the second kind, TXTAM, and TXTCT first comes at
            // field 10. guardarEntrada has to keep this same index.
            const Clase &k = kClases[i % std::size(kClases)];
            // One decimal with a comma, 1.5 more for each field: field 1 gets "2,5" and field 254
            // "382,0".
            const QString superior = QString::number(1 + i * 1.5, 'f', 1).replace('.', ',');
            // MLateral cycles through three positions 6 apart, "7,5", "13,5" and "1,5" for fields
            // 1, 2 and 3, which leaves 0,5 free beside a TAncho of "5,5". Odd fields are the
            // required ones.
            if (!c.ejecutar("INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, "
                            "Objeto, MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, "
                            "Requerido, Activo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {"Documento1", i, QString("cpo%1").arg(i), QString("Campo %1").arg(i),
                             QString::fromUtf8(k.objeto), QString("%1,5").arg(1 + (i % 3) * 6),
                             superior, "5,5", "1,2", QString::fromUtf8(k.formato),
                             QString::fromUtf8(k.tamano), QString::fromUtf8(k.datos),
                             i % 2 ? "1" : "0", true})
                     .ok)
                return false;
        }
        return true;
    });
}

// The structure's data table with one stored entry of patient "H1", listed in
// DocumentosC under the header row.
inline bool guardarEntrada(ClinicaPrueba &clinica)
{
    // The table is created without IF NOT EXISTS, so a second call on the same clinic gives false.
    return data::Bd::transaccion(clinica.cadenaDatos(), [&](data::Conexion &c) {
        // columnas describes the table, nombres and valores its row. The last two must grow
        // together, since values are bound by position.
        QStringList columnas{"NoHistoria VARCHAR(15)", "NoDocumento INTEGER"};
        QStringList nombres{"NoHistoria", "NoDocumento"};
        QVariantList valores{"H1", 1};
        for (int i = 1; i <= kCampos; ++i) {
            const QString objeto = QString::fromUtf8(kClases[i % std::size(kClases)].objeto);
            const QString nombre = c.identificador(QString("cpo%1").arg(i));
            QString tipo = "VARCHAR(255)";
            QVariant valor = QString("Valor %1").arg(i);
            if (objeto == "NUMER" || objeto == "NUMIN") {
                tipo = "DOUBLE PRECISION";
                valor = 1234.5 + i;
            } else if (objeto == "OSINO") {
                tipo = "BOOLEAN";
                valor = i % 2 == 0;
            } else if (objeto == "FECHA") {
                tipo = "DATE";
                valor = QDate(2026, 3, 5);
            } else if (objeto == "IMGEN" || objeto == "TTSEP" || objeto == "TTULO") {
                // Leaves before the lists grow, so these kinds have a definition but no column: 75
                // of the 254 fields are skipped and 179 are stored.
                continue;
            }
            columnas << nombre + " " + tipo;
            nombres << nombre;
            valores << valor;
        }
        const QString tabla = c.identificador("Documento1");
        QStringList marcas;
        // Counted from valores, so the two key columns get their marks too: 181 in all.
        for (int i = 0; i < valores.size(); ++i)
            marcas << "?";
        return c.ejecutar(QString("CREATE TABLE %1 (%2)").arg(tabla, columnas.join(", "))).ok &&
               c.ejecutar(QString("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(tabla, nombres.join(", "), marcas.join(", ")),
                          valores)
                   .ok &&
               c.ejecutar("INSERT INTO Documentos (NoHistoria, NoDocumento, Clasificacion, Fecha, "
                          "Hora, RegistroUsuario) VALUES (?, ?, ?, ?, ?, ?)",
                          {"H1", 1, "Normal", QDate(2026, 12, 11), "08:49:08", "Administrador"})
                   .ok &&
               c.ejecutar("INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) "
                          "VALUES (?, ?, ?)",
                          {"H1", 1, "Documento1"})
                   .ok;
    });
}

} // namespace documento_mixto
