#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace editor
{

// Where printing goes: the three printing procedures of the editor and the
// pause between sheets. The editor window is the real one; `fila` of a
// document is its row in the documents list (from 1).
class DestinoImpresion
{
public:
    virtual ~DestinoImpresion() = default;
    virtual void documento(bool pantalla, bool escoger, int fila, const QString &titulo) = 0;
    virtual void prescripcion(bool pantalla, bool escoger, int fila) = 0;
    virtual void imagenes(bool pantalla, bool escoger, bool unica, int indice, int porHoja) = 0;
    virtual void pausa() = 0;
    // The previews that follow wait each until the user closes it (several
    // sheets are shown one after another, and none may replace one unseen),
    // or show and let the caller go on.
    virtual void esperarEnVistas(bool esperar) = 0;
};

// Said when the options chosen find nothing in the entry to print.
inline const char *const kNadaQueImprimir =
    "No hay nada que imprimir: la entrada no tiene nada de lo escogido para imprimir.";

// The choices of the print pop-up.
struct OpcionesImpresion {
    bool pantalla = true;       // "Ver en pantalla"
    bool escoger = false;       // "Escoger impresora"
    bool todoContenido = false; // "Todo el contenido" rather than the current kind
    bool todos = false;         // inside the current kind: "Todos" rather than "Actual"
    bool documentos = false;    // the three includes of the whole content
    bool prescripciones = false;
    bool imagenes = false;
    bool pausar = false; // "Pausar impresión entre hojas"
    int porHoja = 1;     // images per sheet
};

// What the entry holds, as the content lists show it.
struct ContenidoImpresion {
    int tipo = 0;           // kind on the page: 1 document, 2 prescription, 3 image
    QStringList documentos; // column 1 of each document row, in order
    int documento = 0;      // selected document row, 0 none
    int prescripciones = 0; // rows of the prescriptions list
    int prescripcion = 0;   // selected prescription row, 0 none
    int imagen = 0;         // selected thumbnail, 0 none
    int imagenesCant = 0;   // the number the images counter shows
};

// The print action of the editor: which items print, in which order, and where
// the pauses go. No window is needed to work it out.
class AccionImprimir
{
public:
    struct Paso {
        enum Tipo { Documento, Prescripcion, Imagenes, Pausa } tipo = Pausa;
        int fila = 0; // document or prescription row; thumbnail for images
        QString titulo;
        bool unica = false;
        int porHoja = 1;
        bool operator==(const Paso &o) const
        {
            return tipo == o.tipo && fila == o.fila && titulo == o.titulo && unica == o.unica &&
                   porHoja == o.porHoja;
        }
    };

    AccionImprimir(const OpcionesImpresion &opciones, const ContenidoImpresion &contenido);

    // The pop-up's "Imprimir": by kind and scope, or the whole content.
    QVector<Paso> pasos() const;
    // The toolbar's "Imprimir": the item on the page alone, one image a sheet.
    QVector<Paso> pasosActual() const;
    // Runs `pasos` against `destino` with the pop-up's where-to-print flags;
    // previews wait in turn when the steps show more than one sheet.
    void ejecutar(const QVector<Paso> &pasos, DestinoImpresion &destino) const;
    // The sheets `pasos` print or show: one per document or prescription,
    // the image sheets of an image step.
    int hojas(const QVector<Paso> &pasos) const;

    // Images per sheet from the box's text: 1 when empty.
    static int imagenesPorHoja(const QString &texto);

private:
    void actual(QVector<Paso> &r, int porHoja) const;
    void todosDocumentos(QVector<Paso> &r) const;
    void todasPrescripciones(QVector<Paso> &r) const;

    OpcionesImpresion m_o;
    ContenidoImpresion m_c;
};

} // namespace editor
