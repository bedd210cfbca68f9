#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace structures
{

class ModeloCampos;
class PaginaDiseno;

// The checks of a field's configuration text, one per configurable kind. Each
// takes the text trimmed; `inListar` matters only to the query check. Failures
// that were not expected are logged with the detail below and shown over
// `ventana`.

inline const QString kDetallePrueba = QStringLiteral("<TEST DE ERROR. NO TENER EN CUENTA>");
inline const QString kResultadoError = QStringLiteral("ERR");

// "INC:<step>;MIN:<min>;MAX:<max>" or "ERR"; a value past 32 bits is logged.
QString proPanelCampoCFG_xFN_PruebaNUMIN(bool inListar, const QString &inTexto,
                                         QWidget *ventana = nullptr);
// The number of ";" as text, "-1" for "".
QString proPanelCampoCFG_xFN_PruebaLSTDO(bool inListar, const QString &inTexto);
// "HOY" or "ERR".
QString proPanelCampoCFG_xFN_PruebaFECHA(bool inListar, const QString &inTexto);

// Asks for the value to search with under `titulo`; "" for no answer or Cancel.
using PreguntaBusqueda = std::function<QString(const QString &titulo)>;

struct PruebaConsulta {
    QString resultado; // rows as text, their list, or "ERR"
    // Refused: blank, a refused word, not one SELECT, or something the
    // program's check or the store's refuses (a function, a column).
    bool rechazada = false;
    // What was refused, in the program's words, or why the store could not
    // run the query (its own words); "" for no reason given.
    QString motivo;
};
// The query check: "<query>;<store>" run on the read-only runner of the
// chosen store; the rows' count, or with `inListar` ";" and the first column
// of each row. Runs nothing for a refused text.
PruebaConsulta probarConsulta(bool inListar, const QString &inTexto, const QString &inTitulo,
                              const PreguntaBusqueda &preguntar, QWidget *ventana = nullptr);
QString proPanelCampoCFG_xFN_PruebaBD(bool inListar, const QString &inTexto,
                                      const QString &inTitulo, const PreguntaBusqueda &preguntar,
                                      QWidget *ventana = nullptr);

// The calculated fields that formula `inTexto` of field `inCampo` would make
// read each other, as the evaluator says it ("Los campos calculados se leen
// entre sí: cpo1, cpo2"); "" when there is no cycle.
QString cicloDeFormula(const QString &inTexto, const QString &inCampo, const ModeloCampos &campos);

// The formula check on the values the design page holds: "ERR" or "", "¶"
// and the report. An evaluation failure is shown over `ventana` and gives
// "ERR¶" alone.
QString proPanelCampoCFG_xFN_PruebaCPOCA(bool inListar, const QString &inTexto,
                                         const QString &inCampo, const ModeloCampos &campos,
                                         const PaginaDiseno &pagina, QWidget *ventana = nullptr);

} // namespace structures
