/*
 * Turns the chosen options and the entry's contents into an ordered list of steps, then plays that
 * list against a DestinoImpresion. Options and contents are copied at construction, so later
 * changes to the caller's copies have no effect. pasos() or pasosActual() builds the list without
 * touching a destination, and ejecutar() hands it on in order. The steps hold neither the screen
 * and printer flags nor the image count, so hojas() and ejecutar() should run on the object that
 * built them.
 */
#include "editor/AccionImprimir.h"

#include "printing/HojasImagenes.h"

namespace editor
{

namespace
{

using Paso = AccionImprimir::Paso;

Paso documento(int fila, const QString &titulo)
{
    Paso p;
    p.tipo = Paso::Documento;
    p.fila = fila;
    p.titulo = titulo;
    return p;
}

Paso prescripcion(int fila)
{
    Paso p;
    p.tipo = Paso::Prescripcion;
    p.fila = fila;
    return p;
}

Paso imagenes(bool unica, int indice, int porHoja)
{
    Paso p;
    p.tipo = Paso::Imagenes;
    p.fila = indice;
    p.unica = unica;
    p.porHoja = porHoja;
    return p;
}

Paso pausa()
{
    // A default Paso is already a pause: this relies on the initial value of `tipo`.
    return Paso();
}

} // namespace

AccionImprimir::AccionImprimir(const OpcionesImpresion &opciones,
                               const ContenidoImpresion &contenido)
    : m_o(opciones), m_c(contenido)
{
}

int AccionImprimir::imagenesPorHoja(const QString &texto)
{
    bool ok = false;
    // Zero, negative or non-numeric text also gives 1, so the result is never below 1; " 4 " gives
    // 4.
    const int n = texto.trimmed().toInt(&ok);
    // The box is locked to its list; an empty one means one image a sheet.
    return ok && n > 0 ? n : 1;
}

QVector<AccionImprimir::Paso> AccionImprimir::pasosActual() const
{
    QVector<Paso> r;
    actual(r, 1);
    return r;
}

void AccionImprimir::actual(QVector<Paso> &r, int porHoja) const
{
    switch (m_c.tipo) {
    case 1:
        // Rows count from 1 and the list from 0, so row 3 reads at(2). Row 0 or one past the end
        // adds no step.
        if (m_c.documento >= 1 && m_c.documento <= m_c.documentos.size())
            r.append(documento(m_c.documento, m_c.documentos.at(m_c.documento - 1)));
        break;
    case 2:
        if (m_c.prescripcion >= 1 && m_c.prescripcion <= m_c.prescripciones)
            r.append(prescripcion(m_c.prescripcion));
        break;
    case 3:
        if (m_c.imagen >= 1)
            r.append(imagenes(true, m_c.imagen, porHoja));
        break;
    default:
        break;
    }
}

void AccionImprimir::todosDocumentos(QVector<Paso> &r) const
{
    const int n = m_c.documentos.size();
    for (int i = 1; i <= n; ++i) {
        r.append(documento(i, m_c.documentos.at(i - 1)));
        // Pauses go only between documents: three of them give document, pause, document, pause,
        // document.
        if (i < n && m_o.pausar)
            r.append(pausa());
    }
}

void AccionImprimir::todasPrescripciones(QVector<Paso> &r) const
{
    const int n = m_c.prescripciones;
    for (int i = 1; i <= n; ++i) {
        r.append(prescripcion(i));
        if (i < n && m_o.pausar)
            r.append(pausa());
    }
}

QVector<AccionImprimir::Paso> AccionImprimir::pasos() const
{
    QVector<Paso> r;
    const Paso todasLasImagenes = imagenes(false, m_c.imagen, m_o.porHoja);
    if (!m_o.todoContenido) {
        if (!m_o.todos)
            actual(r, m_o.porHoja);
        else if (m_c.tipo == 1)
            todosDocumentos(r);
        else if (m_c.tipo == 2)
            todasPrescripciones(r);
        else if (m_c.tipo == 3)
            r.append(todasLasImagenes);
        return r;
    }
    if (m_o.documentos)
        todosDocumentos(r);
    if (m_o.prescripciones)
        todasPrescripciones(r);
    // Without images no step is added, so the whole list may come out empty.
    if (m_o.imagenes && m_c.imagenesCant > 0)
        r.append(todasLasImagenes);
    return r;
}

int AccionImprimir::hojas(const QVector<Paso> &pasos) const
{
    int n = 0;
    for (const Paso &p : pasos) {
        if (p.tipo == Paso::Imagenes)
            n += printing::hojasDeImagenes(m_c.imagenesCant, p.porHoja, p.unica);
        else if (p.tipo != Paso::Pausa)
            ++n;
    }
    return n;
}

void AccionImprimir::ejecutar(const QVector<Paso> &pasos, DestinoImpresion &destino) const
{
    // Set before the first step, since it governs the previews that follow. Two documents on
    // screen wait; a single one, or any printing off screen, does not.
    destino.esperarEnVistas(m_o.pantalla && hojas(pasos) > 1);
    for (const Paso &p : pasos) {
        switch (p.tipo) {
        case Paso::Documento:
            destino.documento(m_o.pantalla, m_o.escoger, p.fila, p.titulo);
            break;
        case Paso::Prescripcion:
            destino.prescripcion(m_o.pantalla, m_o.escoger, p.fila);
            break;
        case Paso::Imagenes:
            destino.imagenes(m_o.pantalla, m_o.escoger, p.unica, p.fila, p.porHoja);
            break;
        case Paso::Pausa:
            destino.pausa();
            break;
        }
    }
}

} // namespace editor
