#pragma once

#include "printing/DisenoDocumento.h"

#include <QObject>
#include <QVector>

class QFrame;
class QLabel;
class QPlainTextEdit;

namespace printing
{

class PanelVisor;

// The stored-document viewer: a component built in its pane's page
// `ModuloDOC_DocPAG` (PanelVisor) that lays out one stored document there, read-only, as
// its structure places its fields, with the author's signature block below.
// Element k uses member k of `ModuloDOC_DocTTL`, `ModuloDOC_DocSEP`,
// `ModuloDOC_DocTXT` and `ModuloDOC_DocIMG`; members 0 always exist, the
// others are made for each document and removed before the next.
class VisorDocumento : public QObject
{
    Q_OBJECT
public:
    // Builds the members 0, the signature block and the border in `pagina`,
    // which owns the component.
    explicit VisorDocumento(QWidget *pagina);

    // Opens a stored document on the pane: the shown document's identity,
    // the pane's title, buttons and counters, then its layout and values.
    void proModuloDOC_proDocABRIR(PanelVisor &panel, const QString &noHistoria,
                                  const QString &tabla, int documentoNo, const QString &titulo,
                                  const QString &fecha, const QString &usuario, bool mostrarModulo);

    // The elements as they are laid out and filled now, for printing.
    const DisenoDocumento &diseno() const { return m_diseno; }
    // The document last opened was laid out and its stored values read:
    // only then do the elements hold it.
    bool cargado() const { return m_cargado; }
    QWidget *pagina() const { return m_pagina; }

    // Members of the element arrays (nullptr when element `k` has none).
    QLabel *titulo(int k) const { return m_titulos.value(k); }
    QFrame *separador(int k) const { return m_separadores.value(k); }
    QPlainTextEdit *caja(int k) const { return m_cajas.value(k); }
    QLabel *imagen(int k) const { return m_imagenes.value(k); }
    int elementos() const { return int(m_titulos.size()); }
    QFrame *firma() const { return m_firma; }             // ModuloDOC_DocPAGFirmaFRM
    QLabel *firmaImagen() const { return m_firmaImagen; } // ModuloDOC_DocPAGFirmaIMG
    QLabel *firmaLinea(int i) const { return i == 1 ? m_firmaL1 : m_firmaL2; }
    QFrame *borde() const { return m_borde; } // ModuloDOC_DocPAGmco

private:
    bool proModuloDOC_proDocPUTcontenidoFN(const PanelVisor &panel, const QString &noHistoria,
                                           int documentoNo);
    bool proModuloDOC_proDocPUTestruFN(const QString &tabla);
    bool proModuloDOC_proDocPUTdatosFN(const QString &noHistoria, const QString &tabla,
                                       int documentoNo);

    void quitarElementos();
    void colocarElemento(int k);
    void colocarPagina();
    void mostrarValores();

    QWidget *m_pagina;
    DisenoDocumento m_diseno;
    bool m_cargado = false;
    QVector<QLabel *> m_titulos;
    QVector<QFrame *> m_separadores;
    QVector<QPlainTextEdit *> m_cajas;
    QVector<QLabel *> m_imagenes;
    QFrame *m_firma = nullptr;
    QLabel *m_firmaImagen = nullptr;
    QLabel *m_firmaL1 = nullptr;
    QLabel *m_firmaL2 = nullptr;
    QFrame *m_borde = nullptr;
};

} // namespace printing
