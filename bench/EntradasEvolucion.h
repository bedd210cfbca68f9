/*
 * Builds a form, its data table and the rows of that table in one transaction. The first loop
 * writes one definition for each field and gathers the column definitions, names and placeholders;
 * the table and the insert statement are then made from those lists, and the second loop runs that
 * statement once for each entry. Both loops take the kind of field i from the same array, which
 * keeps each value in a column of its type.
 */
#pragma once

// A structure "EVOLUCION" ("Evolución médica") of `campos` fields of five
// kinds, and `entradas` stored entries of it for patient "1234" by
// "Administrador", every field filled: what the printing benchmarks print.
#include "data/Bd.h"

#include <QDate>
#include <QStringList>

namespace entradas_evolucion
{

// campos has to be 1 or more, because CREATE TABLE puts a comma before the joined columns. With
// entradas 0 the structure and an empty table are made and the result is true.
inline bool crear(const QString &cadena, int campos, int entradas)
{
    static const char *const tipos[] = {"TXTCT", "NUMER", "OSINO", "FECHA", "TXTAM"};
    return data::Bd::transaccion(cadena, [&](data::Conexion &c) {
        QStringList columnas, nombres, marcas;
        if (!c.ejecutar("INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) "
                        "VALUES (?, ?, ?)",
                        {"EVOLUCION", "Evolución médica", true})
                 .ok)
            return false;
        for (int i = 1; i <= campos; ++i) {
            const QString tipo = QString::fromLatin1(tipos[i % 5]);
            const QString sqlTipo = tipo == "NUMER"   ? "DOUBLE PRECISION"
                                    : tipo == "OSINO" ? "BOOLEAN"
                                    : tipo == "FECHA" ? "DATE"
                                                      : "VARCHAR(100)";
            columnas << QString("\"c%1\" %2").arg(i).arg(sqlTipo);
            nombres << QString("\"c%1\"").arg(i);
            marcas << "?";
            // Two fields share a height, because i / 2 drops the remainder: field 1 is at 1,
            // fields 2 and 3 at 2.6, fields 4 and 5 at 4.2. Odd fields start at 1 and are 9 wide,
            // so they end before the even ones begin at 10,5.
            if (!c.ejecutar("INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, "
                            "Objeto, MLateral, MSuperior, TAncho, TAlto, Formato, Datos, "
                            "Requerido, Activo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {"EVOLUCION", i, QString("c%1").arg(i), QString("Campo %1").arg(i),
                             tipo, i % 2 ? "1" : "10,5", QString::number(1 + 1.6 * (i / 2)), "9",
                             "1", tipo == "NUMER" ? "#,##0.00" : "", "ZUV5¶¶", "0", true})
                     .ok)
                return false;
        }
        // Quoted, because PostgreSQL folds an unquoted name to lower case and the INSERT below
        // asks for it in capitals.
        if (!c.ejecutar("CREATE TABLE \"EVOLUCION\" (NoHistoria VARCHAR(15), NoDocumento "
                        "INTEGER, " +
                        columnas.join(", ") + ")")
                 .ok)
            return false;
        const QString insertar = "INSERT INTO \"EVOLUCION\" (NoHistoria, NoDocumento, " +
                                 nombres.join(", ") + ") VALUES (?, ?, " + marcas.join(", ") + ")";
        for (int no = 1; no <= entradas; ++no) {
            QVariantList valores{"1234", no};
            for (int i = 1; i <= campos; ++i) {
                const QString tipo = QString::fromLatin1(tipos[i % 5]);
                // Numbers and yes/no values change with the entry, texts with both field and
                // entry: in entry 2, c1 is 1236.5, c2 is true and c4 is "Valor 4 de 2".
                valores << (tipo == "NUMER"   ? QVariant(1234.5 + no)
                            : tipo == "OSINO" ? QVariant(no % 2 == 0)
                            : tipo == "FECHA" ? QVariant(QDate(2024, 3, 5))
                                              : QVariant(QString("Valor %1 de %2").arg(i).arg(no)));
            }
            if (!c.ejecutar("INSERT INTO Documentos (NoHistoria, NoDocumento, Clasificacion, "
                            "Fecha, Hora, RegistroUsuario) VALUES (?, ?, ?, ?, ?, ?)",
                            {"1234", no, "Normal", QDate(2024, 3, 5), "09:30:00", "Administrador"})
                     .ok ||
                !c.ejecutar("INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) "
                            "VALUES (?, ?, ?)",
                            {"1234", no, "EVOLUCION"})
                     .ok ||
                !c.ejecutar(insertar, valores).ok)
                return false;
        }
        return true;
    });
}

} // namespace entradas_evolucion
