#pragma once

#include "structures/Campo.h"
#include "ui/Colores.h"

#include <QAbstractTableModel>
#include <QVector>

namespace structures
{

// Positions of the fields grid's fourteen columns (from 1).
struct ColCampos {
    enum : int {
        objINDX = 1,
        Campo,
        Titulo,
        Objeto,
        MLateral,
        MSuperior,
        TAncho,
        TAlto,
        Formato,
        DatosTamano, // `DatosTamaño`
        DatosPREDET,
        DatosCONFIG,
        Requerido,
        Activo,
    };
    static constexpr int total = 14;
    // The column's key ("objINDX" .. "Activo"); "" outside 1..14.
    static QString nombre(int columna);
};

// `PanelCamposLST`: the field list of the structure open in the
// administration window, rows and columns addressed by position from 1. A
// write to the row after the last appends a row. Views see it as a Qt table
// model (row and column from 0); the title's look comes through RolIcono and
// RolColorVB.
class ModeloCampos : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Rol : int {
        RolIcono = Qt::UserRole + 1, // "icoEstadoON" / "icoEstadoOFF" on the title
        RolColorVB,                  // kColorActivo / kColorInactivo on the title
    };
    static constexpr qint64 kColorActivo = ui::paleta::kGrisPizarra;
    static constexpr qint64 kColorInactivo = ui::paleta::kPlata;

    explicit ModeloCampos(QObject *parent = nullptr);

    int filas() const { return m_filas.size(); }
    // Invalid outside the grid.
    QVariant celda(int fila, int columna) const;
    // Texts are stored as given, positions read with leerCentimetros() rules,
    // flags and the index converted; false outside the grid (a row past the
    // one after the last, a column outside 1..14, a position that is no number).
    bool fijarCelda(int fila, int columna, const QVariant &valor);

    CampoRegistro fila(int fila) const;
    // Replaces a row, or appends when `fila` is the one after the last.
    bool fijarFila(int fila, const CampoRegistro &r);
    void agregar(const CampoRegistro &r);
    bool quitarFila(int fila);
    // Swaps two rows (the fields panel's up and down).
    bool intercambiar(int a, int b);
    void limpiar();
    // Every row at once (one reset for a whole load).
    void cargar(const QVector<CampoRegistro> &filas);
    const QVector<CampoRegistro> &registros() const { return m_filas; }
    // The first row whose objINDX is `indice`; 0 when none.
    int filaDeIndice(int indice) const;

    static QString iconoEstado(bool activo) { return activo ? "icoEstadoON" : "icoEstadoOFF"; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QVector<CampoRegistro> m_filas;
};

} // namespace structures
