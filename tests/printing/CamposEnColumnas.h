#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Clinical documents whose fields stand in columns, as users lay them out: a
// value that grows beside a short one, columns with staggered tops, two
// columns that both grow, a field as wide as the page under them, and a page
// break under two columns. Each field says which field's growth moves it
// down on paper, or that it stays where it was placed. Every word of every
// title and value is printed once only, so that a page can be read by
// position.
namespace columnas
{

struct Campo {
    QString campo;                         // the column of the structure's data table
    QString titulo;                        // words of its own
    double lateral, superior, ancho, alto; // centimetres, as designed
    QString valor;                         // lines joined by '\n' are a long text
    int empujadoPor = -1; // index of the field whose growth moves it down; -1: it stays
    // The field's kind: "TTULO" a title, "TTSEP" a title with a frame as
    // high as the field, neither with a value; empty: a text.
    QString tipo = {};

    bool conValor() const { return tipo.isEmpty(); }
};

struct Documento {
    QString nombre; // the structure's internal name
    QString titulo;
    QString paciente;
    QVector<Campo> campos;
    int paginas = 1;
};

// `n` lines of a long text, each made of words used nowhere else.
inline QString renglones(const QString &prefijo, int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QStringLiteral("%1%2a %1%2b %1%2c").arg(prefijo).arg(i);
    return l.join(QLatin1Char('\n'));
}

inline QVector<Documento> documentos()
{
    QVector<Documento> d;
    // The example of the report that found the fault: a four-line long text
    // with a short one beside it, another short one at its top's level and
    // a plan as wide as the page under them.
    d.append(
        {"COLEJEMPLO",
         "Columnas ejemplo",
         "C01",
         {{"enfermedad", "Enfermedad actual", 0.5, 1.5, 8.5, 1.0,
           "Dolor abdominal súbito\nfiebre alta nocturna\nnáuseas con vómito\nsin diarrea", -1},
          {"peso", "Peso", 10.0, 2.7, 4.0, 0.6, "72 kg", -1},
          {"talla", "Talla", 14.5, 1.5, 4.0, 0.6, "170 cm", -1},
          {"plan", "Plan", 0.5, 4.0, 18.0, 0.6, "Control en un mes", 0}}});
    // Two columns, the left one's first value grows: only the left column
    // moves. Boxes of 0,9 cm hold their line without growing.
    d.append({"COLDOS",
              "Columnas dos",
              "C02",
              {{"izquierda1", "Motivo", 0.5, 2.0, 8.5, 1.0, renglones("mot", 5), -1},
               {"izquierda2", "Antecedentes", 0.5, 3.6, 8.5, 0.9, "Asma infantil", 0},
               {"izquierda3", "Alergias", 0.5, 5.1, 8.5, 0.9, "Penicilina", 1},
               {"derecha1", "Pulso", 10.0, 2.0, 8.5, 0.9, "80 lpm", -1},
               {"derecha2", "Tension", 10.0, 3.6, 8.5, 0.9, "120/80 mmHg", -1},
               {"derecha3", "Temperatura", 10.0, 5.1, 8.5, 0.9, "36,5 grados", -1}}});
    // Three columns with staggered tops, the middle one grows.
    d.append({"COLTRES",
              "Columnas tres",
              "C03",
              {{"uno1", "Cabeza", 0.5, 2.0, 5.8, 0.9, "Normocefalo", -1},
               {"uno2", "Cuello", 0.5, 3.6, 5.8, 0.9, "Movil", -1},
               {"uno3", "Torax", 0.5, 5.2, 5.8, 0.9, "Simetrico", -1},
               {"dos1", "Abdomen", 6.7, 2.5, 5.8, 1.0, renglones("abd", 6), -1},
               {"dos2", "Pelvis", 6.7, 4.1, 5.8, 0.9, "Estable", 3},
               {"dos3", "Columna", 6.7, 5.7, 5.8, 0.9, "Alineada", 4},
               {"tres1", "Piel", 12.9, 3.0, 5.8, 0.9, "Hidratada", -1},
               {"tres2", "Mucosas", 12.9, 4.6, 5.8, 0.9, "Rosadas", -1},
               {"tres3", "Extremidades", 12.9, 6.2, 5.8, 0.9, "Eutroficas", -1}}});
    // Both columns grow, the right one more; a field as wide as the page
    // under both moves with the lower of them.
    d.append({"COLAMBAS",
              "Columnas ambas",
              "C04",
              {{"izq1", "Subjetivo", 0.5, 2.0, 8.5, 1.0, renglones("sub", 4), -1},
               {"izq2", "Objetivo", 0.5, 3.6, 8.5, 0.9, "Afebril", 0},
               {"der1", "Analisis", 10.0, 2.5, 8.5, 1.0, renglones("ana", 8), -1},
               {"der2", "Diagnostico", 10.0, 4.1, 8.5, 0.9, "Gastritis", 2},
               {"ancho", "Conducta", 0.5, 5.5, 18.0, 0.9, "Dieta blanda", 3}}});
    // A page break under two columns: the left column's first value runs
    // over the page end, the right column is a list of short fields, each
    // one's line a little taller than its 0,6 cm box, so each moves the
    // next one down a little.
    Documento salto{"COLSALTO", "Columnas salto", "C05", {}, 2};
    salto.campos.append({"largo", "Evolucion", 0.5, 2.0, 8.5, 1.0, renglones("evo", 60), -1});
    salto.campos.append({"bajo", "Pendientes", 0.5, 3.6, 8.5, 0.6, "Ninguno", 0});
    for (int i = 0; i < 16; ++i)
        salto.campos.append({QStringLiteral("dato%1").arg(i + 1),
                             QStringLiteral("Dato%1").arg(i + 1), 10.0, 2.0 + 1.2 * i, 8.5, 0.6,
                             QStringLiteral("Valor%1").arg(i + 1), i == 0 ? -1 : i + 1});
    d.append(salto);
    // The same with a right column of fields that hold their line, none
    // moved: each column breaks where its own lines allow, the long text's
    // lines beside the right column's fields down to the page's end.
    Documento parejo{"COLPAREJO", "Columnas parejas", "C06", {}, 2};
    parejo.campos.append({"largo", "Curso", 0.5, 2.0, 8.5, 1.0, renglones("cur", 60), -1});
    parejo.campos.append({"bajo", "Cierre", 0.5, 3.6, 8.5, 0.9, "Alta", 0});
    for (int i = 0; i < 15; ++i)
        parejo.campos.append({QStringLiteral("control%1").arg(i + 1),
                              QStringLiteral("Control%1").arg(i + 1), 10.0, 2.0 + 1.3 * i, 8.5, 0.9,
                              QStringLiteral("Medida%1").arg(i + 1), -1});
    d.append(parejo);
    // Fields placed edge to edge beside a growing value: in centimetres
    // "Pulso" starts where "Motivo" ends, in twips one twip inside it (the
    // two are rounded apart), "Saturacion" where "Pulso" ends; "Escala"
    // starts one twip right of where "Dolor" ends. Only what lies under a
    // value moves.
    d.append({"COLBORDE",
              "Columnas al borde",
              "C07",
              {{"motivo", "Motivo", 1.0, 2.0, 8.3, 1.0, renglones("mot", 5), -1},
               {"pulso", "Pulso", 9.3, 3.6, 4.0, 0.9, "80 lpm", -1},
               {"saturacion", "Saturacion", 13.3, 3.6, 4.0, 0.9, "98 por ciento", -1},
               {"conducta", "Conducta", 1.0, 5.6, 8.3, 0.9, "Dieta blanda", 0},
               {"dolor", "Dolor", 0.5, 7.2, 3.1, 1.0, renglones("dol", 4), 3},
               {"escala", "Escala", 3.6, 7.2, 3.0, 0.9, "ocho sobre diez", 3}}});
    // A field placed right under a growing value as the designer shows it,
    // 0,3 cm under its box: on paper its title starts a little above the
    // value's bottom. It starts under the value's last line, and what lies
    // under it moves with it.
    d.append({"COLPOCO",
              "Columnas por poco",
              "C08",
              {{"evolucion", "Evolucion", 1.0, 2.0, 8.3, 1.0, renglones("evo", 5), -1},
               {"debajo", "Debajo", 1.0, 3.3, 4.0, 0.9, "bajo cortado", 0},
               {"enfrente", "Enfrente", 10.0, 3.3, 8.0, 0.9, "sin cambios", -1},
               {"final", "Final", 1.0, 4.8, 8.3, 0.9, "ultima palabra", 1}}});
    // Titles and frames beside and under a growing value: a frame beside it
    // stays, one under it moves with its title, and so does a title under
    // that frame.
    d.append({"COLSEP",
              "Columnas separadores",
              "C09",
              {{"hallazgos", "Hallazgos", 1.0, 2.0, 8.3, 1.0, renglones("hal", 5), -1},
               {"examen", "Examen", 9.5, 2.0, 8.0, 2.0, "", -1, "TTSEP"},
               {"seccion", "Seccion", 1.0, 3.8, 8.3, 1.0, "", 0, "TTSEP"},
               {"nota", "Nota", 9.5, 5.0, 8.0, 0.9, "", -1, "TTULO"},
               {"apartado", "Apartado", 1.0, 5.8, 8.3, 0.9, "", 2, "TTULO"}}});
    // A frame with fields placed in it: it holds them as a value in it
    // grows, the field under that value staying in the frame, and what lies
    // under the frame keeps its distance from it; what stands beside the
    // frame stays.
    d.append({"COLMARCO",
              "Columnas en marco",
              "C10",
              {{"examen", "Examen", 0.5, 1.5, 12.0, 4.0, "", -1, "TTSEP"},
               {"hallazgos", "Hallazgos", 1.0, 2.2, 6.0, 1.0, renglones("hal", 6), -1},
               {"pulso", "Pulso", 7.5, 2.2, 4.5, 0.9, "80 lpm", -1},
               {"interior", "Interior", 1.0, 3.8, 6.0, 0.9, "dentro quieto", 1},
               {"fuera", "Fuera", 13.0, 1.5, 5.5, 0.9, "al lado", -1},
               {"plan", "Plan", 0.5, 6.4, 18.0, 0.9, "Control mensual", 0}}});
    // The same frame holding a value that runs over the page's end: the
    // frame goes on over the break, on each page around what it holds.
    d.append({"COLMARCOSALTO",
              "Columnas marco salto",
              "C11",
              {{"seccion", "Seccion", 0.5, 1.5, 12.0, 3.0, "", -1, "TTSEP"},
               {"curso", "Curso", 1.0, 2.2, 10.0, 1.0, renglones("cur", 70), -1},
               {"cierre", "Cierre", 0.5, 5.4, 18.0, 0.9, "Alta", 0}},
              2});
    // Fields placed into a growing value's box, over its right part
    // ("COLSOLAPAD") or its left part ("COLSOLAPAI"), their tops 1 mm to the
    // box's full height under its top, two pairs a row (the deepest in the
    // last): each starts under the value's last line, and what lies under it
    // keeps its distance.
    for (const bool izquierda : {false, true}) {
        const QString lado = izquierda ? "I" : "D";
        Documento solapa{"COLSOLAPA" + lado, "Columnas solapa " + lado, "C12" + lado, {}};
        const double hondos[3][2] = {{0.1, 0.3}, {0.5, 0.9}, {1.0, 0.7}};
        for (int fila = 0; fila < 3; ++fila)
            for (int par = 0; par < 2; ++par) {
                const double arriba = 2.0 + 2.2 * fila, hondo = hondos[fila][par];
                const double columna = 9.5 * par;
                const int n = 2 * fila + par + 1;
                const QString p = QString(QChar('a' + n - 1));
                const int crece = int(solapa.campos.size());
                // The row above's field over the same part pushes this one.
                const int antes = fila == 0 ? -1 : crece - 3;
                solapa.campos.append({"crece" + p, "Crece" + p.toUpper(),
                                      columna + (izquierda ? 3.5 : 0.5), arriba, 6.0, 1.0,
                                      renglones("cr" + p, 3), antes});
                solapa.campos.append({"solapa" + p, "Solapa" + p.toUpper(),
                                      columna + (izquierda ? 0.5 : 5.5), arriba + hondo, 4.0, 0.6,
                                      "Metido" + p, crece});
            }
        d.append(solapa);
    }
    return d;
}

} // namespace columnas
