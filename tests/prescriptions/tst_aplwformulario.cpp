#include "core/Lanzador.h"
#include "core/Regional.h"
#include "core/RegistroAusente.h"
#include "data/Bd.h"
#include "data/Clave.h"
#include "data/Sesion.h"
#include "documents/DisenoHoja.h"
#include "documents/HojaPrescripcion.h"
#include "editor/APLwDocumentos.h"
#include "fixtures/CajasReales.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/CuentaAlEntrar.h"
#include "fixtures/FormularioPrueba.h"
#include "fixtures/InicioTrasSesion.h"
#include "fixtures/OtraEstacion.h"
#include "mainwindow/APLwAPP.h"
#include "prescriptions/FormaBorde.h"
#include "prescriptions/ReglasFormulario.h"
#include "printing/InformeObservado.h"
#include "printing/LectorPdf.h"
#include "ui/BotonPlano.h"
#include "ui/Propiedades.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <memory>

using prescriptions::APLwFormulario;
using prescriptions::FormaBorde;

// The prescription sheet designer of user "Ana" on 05/03/2026: its opening
// from the stored design, its fields, drop-downs and previews, and the save.
class TstAPLwFormulario : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // The fixture's own handling of modal windows (it keeps the error reports).
    std::function<int(QDialog &)> m_ejecutar;

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    static std::unique_ptr<APLwFormulario> abrir() { return std::make_unique<APLwFormulario>(); }

    bool diseno(const QVariantMap &columnas)
    {
        return m_clinica->agregarFormulario("Ana", columnas);
    }

    data::ResultadoBd filas(const QString &usuario = "Ana") const
    {
        return data::Bd::consultar(m_clinica->cadenaDatos(),
                                   "SELECT * FROM Formularios WHERE Usuario = ?", {usuario});
    }

    QVariant columna(const char *nombre, const QString &usuario = "Ana") const
    {
        const data::ResultadoBd r = filas(usuario);
        return r.vacio() ? QVariant() : r.filas.first().value(QString::fromUtf8(nombre));
    }

    static QString tag(const QWidget *w) { return w->property(ui::kTag).toString(); }
    static qint64 borde(const FormaBorde *b) { return b->colorBorde(); }

    QByteArray registro() const
    {
        QFile f(m_clinica->programa() + "SE.log");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Opens the drop-down's list and picks the row showing `texto`.
    static void elegir(APLwFormulario &w, int lista, const QString &texto)
    {
        w.ItemListBoton_Click(lista);
        QTreeWidget *l = control<QTreeWidget>(w, "ItemListResultadosLista");
        const QList<QTreeWidgetItem *> hallados = l->findItems(texto, Qt::MatchExactly);
        QVERIFY2(!hallados.isEmpty(), qPrintable(texto));
        hallados.first()->setSelected(true);
        QTest::keyClick(l, Qt::Key_Return);
    }

    static bool activar(QWidget &w)
    {
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }

    // The date format of the designer's list whose row ends in `formato`.
    static void elegirFormato(APLwFormulario &w, const QString &formato)
    {
        QString fila;
        for (const prescriptions::FilaLista &f : std::as_const(w.ZUVFRMvListas()))
            if (f.lista == 3 && f.texto.endsWith(formato))
                fila = f.texto;
        QVERIFY(!fila.isEmpty());
        elegir(w, 3, fila);
    }

    // A person's click at the middle of a control.
    static void pulsar(QWidget *c) { QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center()); }

    // The shown window on the printed-sheet tab, the long date format, with
    // `texto` typed into "Fecha (Izquierda)", which keeps the focus.
    // Null when the window or the box did not take the focus.
    static QLineEdit *fechaIzquierdaTecleada(APLwFormulario &w, const QString &texto)
    {
        if (!activar(w))
            return nullptr;
        elegirFormato(w, "(dddd, dd \\de mmmm \\de yyyy)");
        pulsar(control<ui::BotonPlano>(w, "TabBoton", 2));
        auto *e = control<QLineEdit>(w, "ItemText", 6);
        pulsar(e);
        if (!QTest::qWaitFor([e] { return e->hasFocus(); }))
            return nullptr;
        e->selectAll();
        QTest::keyClicks(e, texto);
        return e;
    }

    // Types `texto` over what the position field `campo` holds and leaves it with Tab.
    static void escribirPosicion(APLwFormulario &w, int campo, const QString &texto)
    {
        QLineEdit *e = control<QLineEdit>(w, "ItemText", campo);
        pulsar(e);
        QTest::keyClick(e, Qt::Key_End);
        QTest::keyClick(e, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(e, texto);
        QCOMPARE(e->text(), texto);
        QTest::keyClick(e, Qt::Key_Tab);
    }

    // The samples of a preview (date, patient, heading lines), read from a
    // PDF of it by position: each whole or ending in "…" after a whole word,
    // and no word of the preview over another.
    static void muestrasLegibles(QWidget &vista, const QVector<QLabel *> &muestras,
                                 const QString &ruta)
    {
        QVERIFY(ventanaEnPdf(vista, ruta));
        const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
        for (QLabel *l : muestras) {
            const QString falta = faltaDeEnteroOAcortado(
                palabrasEn(palabras, 1, puntosEnVentana(*l, vista)), l->text());
            QVERIFY2(falta.isEmpty(), qPrintable(falta));
        }
        const QStringList encima = solapes(palabras);
        QVERIFY2(encima.isEmpty(), qPrintable(encima.join(", ")));
    }

    // The sample print as a person asks for it, "Imprimir" then "Escoger
    // impresora", into the PDF at `ruta`, on the paper `papel` chosen in the
    // dialog (the printer's own when none).
    void imprimirMuestraEn(APLwFormulario &w, const QString &ruta,
                           const QPageSize &papel = QPageSize())
    {
        const auto pdf = imprimirEnPdf(ruta, papel);
        plataforma().alEjecutar = [this, pdf](QDialog &d) {
            return qobject_cast<QPrintDialog *>(&d) ? pdf(d) : m_ejecutar(d);
        };
        pulsar(control<ui::BotonPlano>(w, "BotonImprimir"));
        pulsar(control<ui::BotonPlano>(w, "BotonImprimirOpcionesBTN", 2));
    }

    // Whether a printed word is one of `texto`'s (the last one of a shortened
    // text carries the "…").
    static bool esDe(QString palabra, const QString &texto)
    {
        if (palabra.endsWith(QChar(0x2026)))
            palabra.chop(1);
        return !palabra.isEmpty() && texto.split(' ').contains(palabra);
    }

    // The lines `texto` is printed on, read by position: its words above
    // `abajo` (points), grouped into lines by where they stand.
    static QStringList lineasDe(const QVector<PalabraPdf> &palabras, const QString &texto,
                                double abajo)
    {
        QVector<PalabraPdf> suyas;
        for (const PalabraPdf &p : palabras)
            if (p.pagina == 1 && esDe(p.texto, texto) && p.caja.center().y() < abajo)
                suyas << p;
        std::stable_sort(suyas.begin(), suyas.end(), [](const PalabraPdf &a, const PalabraPdf &b) {
            return a.caja.center().y() < b.caja.center().y();
        });
        QStringList lineas;
        double centro = -1e9, alto = 0;
        QVector<PalabraPdf> linea;
        const auto cerrar = [&] {
            std::sort(linea.begin(), linea.end(), [](const PalabraPdf &a, const PalabraPdf &b) {
                return a.caja.left() < b.caja.left();
            });
            QStringList t;
            for (const PalabraPdf &p : std::as_const(linea))
                t << p.texto;
            if (!t.isEmpty())
                lineas << t.join(' ');
            linea.clear();
        };
        for (const PalabraPdf &p : std::as_const(suyas)) {
            if (std::abs(p.caja.center().y() - centro) > alto / 2) {
                cerrar();
                centro = p.caja.center().y();
                alto = p.caja.height();
            }
            linea << p;
        }
        cerrar();
        return lineas;
    }

    // Heading and footer lines of `largo` characters (the field takes 50),
    // no word shared with another line or with what else the sheet prints.
    static QString lineaDeEncabezado(int linea, int largo)
    {
        static const char *const textos[5] = {
            "ALEJANDRA MARÍA RESTREPO VILLA GONZÁLEZ SALAZAR OCAMPO",
            "Médica cirujana, especialista en pediatría y neonatología",
            "Universidad Nacional, Hospital San Vicente Fundación Medellín",
            "Calle 45 No. 23-17, consultorio 502, teléfono 604 4441234",
            "Correo: arestrepo@clinica.co, horario martes a sábado 8 a 5"};
        return QString::fromUtf8(textos[linea - 1]).left(largo);
    }

    // Types `texto` into `campo` key by key, accented letters included (a
    // key whose text is the letter, as a Spanish keyboard sends it).
    static void teclear(QWidget *campo, const QString &texto)
    {
        for (const QChar c : texto) {
            if (c.unicode() < 0x80)
                QTest::keyClick(campo, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
    }

    // Gives the group of preview label `etiqueta` the size `puntos` as a
    // person does: a click on the label, a size of the list, then the steps
    // above 20.
    static void ponerTamano(APLwFormulario &w, QLabel *etiqueta, int puntos)
    {
        pulsar(etiqueta);
        elegir(w, 2, QString::number(std::min(puntos, 20)));
        for (int p = 20; p < puntos; ++p)
            pulsar(control<ui::BotonPlano>(w, "ItemListBoton2", 1));
        QCOMPARE(control<QLineEdit>(w, "ItemList", 2)->text(), QString::number(puntos));
    }

    // The sample of sheet `hoja` as the window shows it now, with the
    // heading and footer lines `lineas` typed, against the sample printed
    // through the printer dialog: the date, the patient and each line break
    // into the same lines on both, every word the sample shows stands whole
    // inside it, all at one scale of the paper. Read by position from a PDF
    // of the preview and from the printed one.
    void muestraComoPapel(APLwFormulario &w, int hoja, const QStringList &lineas)
    {
        const QString fecha = control<QLabel>(w, "Formulario_TextoF", hoja)->text();
        const QString paciente = control<QLabel>(w, "Formulario_TextoP", hoja)->text();
        QTemporaryDir dir;
        QWidget *vista = control<QWidget>(w, "VistaPreviaFormulario", hoja);
        QVERIFY(ventanaEnPdf(*vista, dir.filePath("muestra.pdf")));
        const QVector<PalabraPdf> enMuestra = palabrasPdf(dir.filePath("muestra.pdf"));
        const QString papel = dir.filePath("papel.pdf");
        imprimirMuestraEn(w, papel);
        const QVector<PalabraPdf> enPapel = palabrasPdf(papel);
        QVERIFY(!enPapel.isEmpty());

        // What the sample shows of the text box starts under the date and
        // the patient on both: on the pre-printed sheet at the box's top, on
        // the computer sheet under the patient's line.
        const auto abajoDe = [&](const QVector<PalabraPdf> &palabras, bool muestra) {
            if (hoja == 2) {
                // The text box: 3 cm down the sheet.
                return muestra ? control<QLabel>(w, "Formulario_TextoPresc", 2)->y() * 0.75
                               : (567 + 1134) / 20.0;
            }
            double arriba = 1e9;
            for (const PalabraPdf &p : palabras)
                if (esDe(p.texto, paciente))
                    arriba = std::min(arriba, p.caja.top());
            return arriba;
        };
        struct Impreso {
            QString texto;
            QLabel *muestra;
            double abajoMuestra, abajoPapel;
        };
        QVector<Impreso> impresos = {
            {fecha, control<QLabel>(w, "Formulario_TextoF", hoja), abajoDe(enMuestra, true),
             abajoDe(enPapel, false)},
            {paciente, control<QLabel>(w, "Formulario_TextoP", hoja), 1e9, 1e9}};
        for (int i = 1; i <= lineas.size(); ++i)
            impresos.push_back(
                {lineas.at(i - 1), control<QLabel>(w, "Formulario_Linea", i), 1e9, 1e9});
        // Sample to paper, word by word: one scale for the whole sheet.
        QVector<double> escalas;
        for (const Impreso &i : std::as_const(impresos)) {
            const QStringList enLaMuestra = lineasDe(enMuestra, i.texto, i.abajoMuestra);
            const QStringList enElPapel = lineasDe(enPapel, i.texto, i.abajoPapel);
            // Heading and footer lines are the computer sheet's alone.
            const bool impresa =
                hoja == 1 || i.muestra->objectName().startsWith("Formulario_Texto");
            QVERIFY2(impresa != enElPapel.isEmpty(), qPrintable(i.texto));
            QCOMPARE(enLaMuestra, enElPapel);
            if (!impresa)
                continue;
            const QRectF caja = puntosEnVentana(*i.muestra, *vista);
            QVector<double> alturaMuestra, alturaPapel;
            for (const PalabraPdf &p : enMuestra) {
                if (p.pagina != 1 || !esDe(p.texto, i.texto) ||
                    p.caja.center().y() >= i.abajoMuestra)
                    continue;
                QVERIFY2(palabraDentro(p, caja), qPrintable("cortada en la muestra: " + p.texto));
                alturaMuestra << p.caja.height();
            }
            for (const PalabraPdf &p : enPapel)
                if (p.pagina == 1 && esDe(p.texto, i.texto) && p.caja.center().y() < i.abajoPapel)
                    alturaPapel << p.caja.height();
            QVERIFY(!alturaMuestra.isEmpty() && !alturaPapel.isEmpty());
            escalas << *std::max_element(alturaMuestra.begin(), alturaMuestra.end()) /
                           *std::max_element(alturaPapel.begin(), alturaPapel.end());
        }
        const auto [menor, mayor] = std::minmax_element(escalas.begin(), escalas.end());
        QVERIFY2(*mayor / *menor < 1.05,
                 qPrintable(QString("escalas de %1 a %2").arg(*menor).arg(*mayor)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        m_ejecutar = plataforma().alEjecutar;
        // A design is its signed-in account's: the accounts these tests sign in as.
        for (const char *cuenta : {"Ana", "Ana Pérez", "D'Angelo"})
            QVERIFY(m_clinica->ejecutar("INSERT INTO Usuarios (Nombre, AccesoKX) VALUES (?, ?)",
                                        {QString::fromUtf8(cuenta), true}));
    }

    void init()
    {
        QVERIFY(m_clinica->ejecutar("DELETE FROM Formularios"));
        QFile::remove(m_clinica->programa() + "SE.log");
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvUsuarioNombre = "Ana";
        s.ZUVGLvSesionFecha = QDate(2026, 3, 5);
        s.ZUVGLvPrefPrescripcionesImpCentro = true;
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
        plataforma().mensajes.clear();
        plataforma().dialogos.clear();
        plataforma().alEjecutar = m_ejecutar;
    }

    void sinDisenoMuestraLosValoresIniciales()
    {
        auto w = abrir();
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QCOMPARE(w->objectName(), QString("APLwFormulario"));
        QCOMPARE(w->size(), QSize(ui::Twips::aPixeles(15495), ui::Twips::aPixeles(10755)));
        QCOMPARE(w->ZUVFRMvFormDatosProceso(), 1);
        QCOMPARE(w->ZUVFRMvFormularioIndice(), 1);
        QCOMPARE(w->ZUVFRMvElementoSeleccion(), 0);
        QCOMPARE(w->ZUVFRMvListas().size(), 40);
        QVERIFY(!control<QFrame>(*w, "TabContenido", 1)->isHidden());
        QVERIFY(!control<QFrame>(*w, "VistaPreviaFormulario", 1)->isHidden());
        QVERIFY(control<QFrame>(*w, "TabContenido", 2)->isHidden());
        QVERIFY(control<QFrame>(*w, "VistaPreviaFormulario", 2)->isHidden());
        QVERIFY(control<QFrame>(*w, "ItemListResultados")->isHidden());
        QVERIFY(control<QFrame>(*w, "BotonImprimirOpciones")->isHidden());
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(control<QLineEdit>(*w, "ItemText", i)->text(), QString());
        QCOMPARE(tag(control<QLineEdit>(*w, "ItemText", 5)), QString("Corrreo, Horario u otros"));
        QCOMPARE(control<QLabel>(*w, "Formulario_Linea", 1)->toolTip(),
                 QString("Nombre del médico"));
        QCOMPARE(tag(control<QLabel>(*w, "Formulario_Linea", 1)),
                 QString("Open Sans Extrabold;20"));
        for (int i = 2; i <= 5; ++i)
            QCOMPARE(tag(control<QLabel>(*w, "Formulario_Linea", i)),
                     QString("Open Sans Semibold;11"));
        for (int i = 1; i <= 2; ++i)
            for (QLabel *l : {control<QLabel>(*w, "Formulario_TextoF", i),
                              control<QLabel>(*w, "Formulario_TextoP", i),
                              control<QLabel>(*w, "Formulario_TextoPresc", i)})
                QCOMPARE(tag(l), QString("Open Sans;11"));
        QCOMPARE(control<QLineEdit>(*w, "ItemList", 3)->text(), QString("05/03/2026 (dd/mm/yyyy)"));
        QCOMPARE(tag(control<QLineEdit>(*w, "ItemList", 3)), QString("dd/mm/yyyy"));
        QCOMPARE(control<QLabel>(*w, "Formulario_TextoF", 1)->text(), QString("05/03/2026"));
        QCOMPARE(control<QLabel>(*w, "Formulario_TextoF", 2)->text(), QString("05/03/2026"));
        QVERIFY(!control<QCheckBox>(*w, "ItemCheck1")->isChecked());
        QCOMPARE(control<QLineEdit>(*w, "ItemList", 1)->text(), QString());
        QCOMPARE(control<QLineEdit>(*w, "ItemList", 2)->text(), QString());
        QCOMPARE(control<QLineEdit>(*w, "ItemList", 4)->text(), QString("Vertical"));
        QStringList posiciones;
        for (int i = 6; i <= 13; ++i)
            posiciones << control<QLineEdit>(*w, "ItemText", i)->text();
        QCOMPARE(posiciones,
                 (QStringList{"1,0", "1,0", "1,0", "2,0", "1,0", "3,0", "10,0", "10,0"}));
        // 1 cm is 428 twips across and 360 down on the pre-printed preview.
        QCOMPARE(control<QLabel>(*w, "Formulario_TextoF", 2)->pos(),
                 QPoint(ui::Twips::aPixeles(428), ui::Twips::aPixeles(360)));
        QCOMPARE(control<QLabel>(*w, "Formulario_TextoPresc", 2)->geometry(),
                 QRect(ui::Twips::aPixeles(428), ui::Twips::aPixeles(1080),
                       ui::Twips::aPixeles(4280), ui::Twips::aPixeles(3600)));
    }

    void aplicarDosVecesDejaUnaFila()
    {
        auto w = abrir();
        w->show();
        control<QLineEdit>(*w, "ItemText", 1)->setText("Dra. Ana Ruiz");
        control<ui::BotonPlano>(*w, "BotonAplicar")->click();
        QCOMPARE(w->ZUVFRMvFormDatosProceso(), 2);
        control<QLineEdit>(*w, "ItemText", 2)->setText("Medicina interna");
        control<ui::BotonPlano>(*w, "BotonAplicar")->click();
        const data::ResultadoBd r = filas();
        QVERIFY(r.ok);
        QCOMPARE(r.filas.size(), 1);
        QCOMPARE(columna("TipoFormulario").toString(), QString("Computador"));
        QCOMPARE(columna("DiseñoALinea1").toString(), QString("Dra. Ana Ruiz"));
        QCOMPARE(columna("DiseñoALinea2").toString(), QString("Medicina interna"));
        QVERIFY(columna("DiseñoALinea3").isNull());
        QCOMPARE(columna("DiseñoAFuenteLinea1").toString(), QString("Open Sans Extrabold"));
        QCOMPARE(columna("DiseñoAFuenteTamañoLinea1").toString(), QString("20"));
        QCOMPARE(columna("DiseñoAFuenteLineas").toString(), QString("Open Sans Semibold"));
        QCOMPARE(columna("DiseñoAFuenteTamañoLineas").toString(), QString("11"));
        QCOMPARE(columna("DiseñoFuentePaciente").toString(), QString("Open Sans"));
        QCOMPARE(columna("DiseñoFuenteTamañoPresc").toString(), QString("11"));
        QCOMPARE(columna("OpcionFormatoFecha").toString(), QString("dd/mm/yyyy"));
        // The pre-printed columns were never written.
        QVERIFY(columna("DiseñoBOrientacion").isNull());
        QVERIFY(columna("DiseñoBFechaLeft").isNull());
        QVERIFY(w->isVisible()); // "Aplicar" leaves the window open
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    void dosVentanasConPrimerDisenoDejanUnaFila()
    {
        auto a = abrir();
        auto b = abrir();
        QCOMPARE(a->ZUVFRMvFormDatosProceso(), 1);
        QCOMPARE(b->ZUVFRMvFormDatosProceso(), 1);
        control<QLineEdit>(*a, "ItemText", 1)->setText("Primera");
        control<QLineEdit>(*b, "ItemText", 1)->setText("Segunda");
        control<QCheckBox>(*b, "ItemCheck1")->setChecked(true);
        QVERIFY(a->proFormDatos_Guardar());
        QVERIFY(b->proFormDatos_Guardar());
        QCOMPARE(filas().filas.size(), 1);
        QCOMPARE(columna("DiseñoALinea1").toString(), QString("Segunda"));
        auto c = abrir();
        QVERIFY(control<QCheckBox>(*c, "ItemCheck1")->isChecked());
        QCOMPARE(control<QLabel>(*c, "Formulario_TextoP", 1)->text(),
                 QString("Nombre del paciente - No. Identificación"));
    }

    void lineaUnoVaciaNoGuarda()
    {
        auto w = abrir();
        control<QLineEdit>(*w, "ItemText", 2)->setText("Medicina interna");
        QVERIFY(!w->proFormDatos_Guardar());
        QCOMPARE(borde(control<prescriptions::FormaBorde>(*w, "ItemBorde", 1)), FormaBorde::kFalta);
        QCOMPARE(borde(control<prescriptions::FormaBorde>(*w, "ItemBorde", 2)),
                 FormaBorde::kNormal);
        QCOMPARE(borde(control<prescriptions::FormaBorde>(*w, "ItemListBorde", 3)),
                 FormaBorde::kNormal);
        QVERIFY(filas().vacio());
        QCOMPARE(w->ZUVFRMvFormDatosProceso(), 1);
        QVERIFY(plataforma().mensajes.isEmpty());
    }

    void lineasDeBlancosSeGuardanNulas()
    {
        auto w = abrir();
        control<QLineEdit>(*w, "ItemText", 1)->setText("  Dra. Ana");
        control<QLineEdit>(*w, "ItemText", 2)->setText("   ");
        QVERIFY(w->proFormDatos_Guardar());
        QCOMPARE(columna("DiseñoALinea1").toString(), QString("  Dra. Ana"));
        QVERIFY(columna("DiseñoALinea2").isNull());
        auto otra = abrir();
        QCOMPARE(control<QLineEdit>(*otra, "ItemText", 2)->text(), QString());
        QCOMPARE(control<QLineEdit>(*otra, "ItemText", 1)->text(), QString("  Dra. Ana"));
    }

    void posicionAlDejarElCampo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceptada");
        QTest::addColumn<QString>("queda");
        QTest::newRow("0,7") << "0,7" << true << "0,7";
        QTest::newRow("27") << "27" << true << "27,0";
        QTest::newRow("5") << "5" << true << "5,0";
        QTest::newRow("punto") << "2.5" << true << "2,5";
        QTest::newRow("0,6") << "0,6" << false << "0,6";
        QTest::newRow("27,1") << "27,1" << false << "27,1";
        QTest::newRow("0,") << "0," << false << "0,";
        QTest::newRow(",") << "," << false << ",";
        QTest::newRow("0") << "0" << false << "0";
    }
    void posicionAlDejarElCampo()
    {
        QFETCH(QString, texto);
        QFETCH(bool, aceptada);
        QFETCH(QString, queda);
        auto w = abrir();
        control<ui::BotonPlano>(*w, "TabBoton", 2)->click();
        QVERIFY(activar(*w));
        QLineEdit *campo = control<QLineEdit>(*w, "ItemText", 9);
        campo->setFocus();
        QTRY_VERIFY(campo->hasFocus());
        QCOMPARE(borde(control<prescriptions::FormaBorde>(*w, "ItemBorde", 9)), FormaBorde::kFoco);
        // Selecting the field selected the patient labels of both previews.
        QCOMPARE(w->ZUVFRMvElementoSeleccion(), 3);
        campo->setText(texto);
        control<QLineEdit>(*w, "ItemText", 10)->setFocus();
        QTest::qWait(20);
        QTRY_COMPARE(campo->hasFocus(), !aceptada);
        QCOMPARE(campo->text(), queda);
        QCOMPARE(borde(control<prescriptions::FormaBorde>(*w, "ItemBorde", 9)),
                 aceptada ? FormaBorde::kNormal : FormaBorde::kFalta);
        // 27 cm passes the field's own check but lies past the upright sheet's end.
        QCOMPARE(w->proFormDatos_Validar(), aceptada && queda != "27,0");
    }

    // A place typed as a person writes numbers: "." groups thousands before
    // three digits and is the decimal point elsewhere, "," is the decimal
    // comma. A number off 0,7 to 27 cm is refused when the field is left and
    // again by "Aplicar", saying why; nothing is stored. One taken is stored
    // in the record's form and printed there.
    void posicionEscrita_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("queda");  // after leaving the field
        QTest::addColumn<QString>("motivo"); // "" when taken
        const QString mil = "Nombre (Arriba): \"%1\" es %2 cm, y la medida va de 0,7 a 27 cm.";
        const QString miles =
            " El punto separa los miles; los decimales van después de la coma (1,5).";
        QTest::newRow("1.500") << "1.500"
                               << "1.500" << mil.arg("1.500", "1.500") + miles;
        QTest::newRow("1.234,5") << "1.234,5"
                                 << "1.234,5" << mil.arg("1.234,5", "1.234,5");
        QTest::newRow("12.5") << "12.5"
                              << "12,5"
                              << "";
        QTest::newRow("12,5") << "12,5"
                              << "12,5"
                              << "";
        QTest::newRow("1,5") << "1,5"
                             << "1,5"
                             << "";
        QTest::newRow("2") << "2"
                           << "2,0"
                           << "";
        // The minus never reaches the field: only digits and the marks do.
        QTest::newRow("-3") << "-3"
                            << "3,0"
                            << "";
        QTest::newRow(".5") << ".5"
                            << ".5" << mil.arg(".5", "0,5");
        QTest::newRow("0") << "0"
                           << "0" << mil.arg("0", "0");
        QTest::newRow(",") << ","
                           << ","
                           << "Nombre (Arriba) no tiene una medida: escriba una de 0,7 a 27 cm.";
    }
    void posicionEscrita()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, queda);
        QFETCH(QString, motivo);
        auto w = abrir();
        QVERIFY(activar(*w));
        pulsar(control<ui::BotonPlano>(*w, "TabBoton", 2));
        QLineEdit *campo = control<QLineEdit>(*w, "ItemText", 9);
        pulsar(campo);
        QTRY_VERIFY(campo->hasFocus());
        QTest::keyClick(campo, Qt::Key_End);
        QTest::keyClick(campo, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(campo, teclas);
        QTest::keyClick(campo, Qt::Key_Tab);
        QTest::qWait(20);
        QTRY_COMPARE(campo->hasFocus(), !motivo.isEmpty());
        QCOMPARE(campo->text(), queda);
        const auto motivosDelCampo = [this] {
            return plataforma().textos().filter("Nombre (Arriba)");
        };
        pulsar(control<ui::BotonPlano>(*w, "BotonAplicar"));
        if (!motivo.isEmpty()) {
            // Once on leaving the field, once more on leaving it for
            // "Aplicar", which then does nothing.
            QTRY_COMPARE(motivosDelCampo(), (QStringList{motivo, motivo}));
            QCOMPARE(plataforma().textos().size(), 2);
            QTRY_VERIFY(campo->hasFocus());
            QCOMPARE(borde(control<prescriptions::FormaBorde>(*w, "ItemBorde", 9)),
                     FormaBorde::kFalta);
            QVERIFY(filas().vacio());
            return;
        }
        QVERIFY(motivosDelCampo().isEmpty());
        QCOMPARE(columna("DiseñoBPacienteTop").toString(), queda);
        // Printed where it was typed: the sample places the patient its
        // centimetres down, less the 1 cm the printer keeps.
        InformeObservado v;
        plataforma().alEjecutar = InformeObservado::observar(v, w.get(), m_ejecutar);
        pulsar(control<ui::BotonPlano>(*w, "BotonImprimir"));
        pulsar(control<ui::BotonPlano>(*w, "BotonImprimirOpcionesBTN", 1));
        QCOMPARE(v.reporte, 33);
        const double cm = core::leerNumeroGuardado(queda);
        QVERIFY2(std::abs(v.controles["TextoP"].top - (cm - 1) * 566.92914) <= 1,
                 qPrintable(QString::number(v.controles["TextoP"].top)));
    }

    // Places stored by earlier builds keep the record's rule ("." as the
    // decimal comma): the field shows them in its own form and a save writes
    // that form, where the same text typed would be refused.
    void posicionGuardadaAntes_data()
    {
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QString>("muestra");
        QTest::newRow("punto") << "1.5"
                               << "1,5";
        QTest::newRow("punto y tres cifras") << "1.500"
                                             << "1,5";
        QTest::newRow("coma") << "12,5"
                              << "12,5";
    }
    void posicionGuardadaAntes()
    {
        QFETCH(QString, guardada);
        QFETCH(QString, muestra);
        QVERIFY(diseno({{"TipoFormulario", "Litografía"},
                        {"DiseñoBOrientacion", "Vertical"},
                        {"DiseñoBPacienteTop", guardada}}));
        auto w = abrir();
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 9)->text(), muestra);
        QVERIFY(w->proFormDatos_Guardar());
        QCOMPARE(columna("DiseñoBPacienteTop").toString(), muestra);
        QVERIFY(plataforma().textos().filter("Nombre (Arriba)").isEmpty());
    }

    void posicionQueNoEsNumeroSeVuelveMinimo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("pegado") << "abc";
        QTest::newRow("pegado con letras al final") << "5x";
    }
    void posicionQueNoEsNumeroSeVuelveMinimo()
    {
        QFETCH(QString, texto);
        auto w = abrir();
        control<QLineEdit>(*w, "ItemText", 6)->setText("5,0");
        control<QLineEdit>(*w, "ItemText", 6)->setText(texto);
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 6)->text(), QString("0,7"));
        QCOMPARE(control<QLabel>(*w, "Formulario_TextoF", 2)->x(), ui::Twips::aPixeles(0.7 * 428));
        // Far values move the element out of the frame; the check refuses them.
        control<QLineEdit>(*w, "ItemText", 13)->setText("9999");
        QCOMPARE(control<QLabel>(*w, "Formulario_TextoPresc", 2)->height(),
                 ui::Twips::aPixeles(9999.0 * 360));
        QVERIFY(!w->ItemText_Validate(13));
        // A pasted number past any sheet moves it no further.
        for (const char *lejos : {"1,5E+20", "9999999"}) {
            control<QLineEdit>(*w, "ItemText", 13)->setText(lejos);
            QCOMPARE(control<QLabel>(*w, "Formulario_TextoPresc", 2)->height(),
                     ui::Twips::aPixeles(9999.0 * 360));
            QVERIFY(!w->ItemText_Validate(13));
        }
    }

    // A place typed key by key: what the field holds on the way (nothing
    // yet, a lone decimal mark) is what was typed, the element stays where it
    // was until the text reads, and the measure typed is the one taken.
    void posicionTecleada_data()
    {
        QTest::addColumn<int>("campo");
        QTest::addColumn<bool>("borrada"); // emptied key by key first, else selected
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda"); // once left
        for (int campo : {6, 9, 12}) {
            const QString n = QString::number(campo);
            QTest::addRow("%s borrada y tecleada", qPrintable(n)) << campo << true << "2,5"
                                                                  << "2,5";
            QTest::addRow("%s borrada y desde la coma", qPrintable(n)) << campo << true << ",8"
                                                                       << "0,8";
            QTest::addRow("%s desde la coma", qPrintable(n)) << campo << false << ",8"
                                                             << "0,8";
            QTest::addRow("%s desde el punto", qPrintable(n)) << campo << false << ".9"
                                                              << "0,9";
            QTest::addRow("%s entera", qPrintable(n)) << campo << false << "3"
                                                      << "3,0";
        }
    }
    void posicionTecleada()
    {
        QFETCH(int, campo);
        QFETCH(bool, borrada);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        auto w = abrir();
        control<ui::BotonPlano>(*w, "TabBoton", 2)->click();
        QVERIFY(activar(*w));
        auto *e = control<QLineEdit>(*w, "ItemText", campo);
        QLabel *elemento = campo <= 7   ? control<QLabel>(*w, "Formulario_TextoF", 2)
                           : campo <= 9 ? control<QLabel>(*w, "Formulario_TextoP", 2)
                                        : control<QLabel>(*w, "Formulario_TextoPresc", 2);
        const auto medida = [campo](const QLabel *l) {
            return campo == 12 ? l->width() : campo % 2 == 0 ? l->x() : l->y();
        };
        const double escala = campo % 2 == 0 ? 428 : 360;
        QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
        QTRY_VERIFY(e->hasFocus());
        if (borrada) {
            QTest::keyClick(e, Qt::Key_End);
            for (int i = int(e->text().size()); i > 1; --i)
                QTest::keyClick(e, Qt::Key_Backspace);
            QCOMPARE(e->text().size(), 1);
            const int antes = medida(elemento);
            QTest::keyClick(e, Qt::Key_Backspace);
            QCOMPARE(e->text(), QString());
            QCOMPARE(medida(elemento), antes);
        } else {
            e->selectAll();
        }
        QTest::keyClicks(e, tecleado);
        QCOMPARE(e->text(), tecleado);
        const float cm = float(core::leerNumeroEscrito(tecleado));
        QCOMPARE(medida(elemento), ui::Twips::aPixeles(double(cm) * escala));
        QVERIFY(w->ItemText_Validate(campo));
        QCOMPARE(e->text(), queda);
    }

    // A number typed in thousands groups key by key passes through texts
    // that are no number yet ("1.000."): they stay as typed, and leaving the
    // box refuses what was typed; "0,7" is never put under the typing.
    void posicionEnGruposTecleada()
    {
        auto w = abrir();
        control<ui::BotonPlano>(*w, "TabBoton", 2)->click();
        QVERIFY(activar(*w));
        auto *e = control<QLineEdit>(*w, "ItemText", 6);
        QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
        QTRY_VERIFY(e->hasFocus());
        e->selectAll();
        QTest::keyClicks(e, "1.000.000");
        const QString cabe = QString("1.000.000").left(e->maxLength());
        QCOMPARE(e->text(), cabe);
        QVERIFY(!w->ItemText_Validate(6));
        QCOMPARE(e->text(), cabe);
    }

    // A place refused on leaving it for "Guardar y cerrar" or "Aplicar" is
    // said once; the click stores nothing and the designer stays open, the
    // place's box with the focus. A place the box takes lets the click act.
    void guardarConPosicionRechazada_data()
    {
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("acepta");
        for (const char *boton : {"BotonGuardar", "BotonAplicar"}) {
            const QString b = QString::fromLatin1(boton);
            QTest::newRow(qPrintable(b + ", miles")) << b << "1.000" << false;
            QTest::newRow(qPrintable(b + ", bajo el mínimo")) << b << "0,1" << false;
            QTest::newRow(qPrintable(b + ", medida válida")) << b << "2,5" << true;
        }
    }

    void guardarConPosicionRechazada()
    {
        QFETCH(QString, boton);
        QFETCH(QString, texto);
        QFETCH(bool, acepta);
        auto w = abrir();
        QLineEdit *e = fechaIzquierdaTecleada(*w, texto);
        QVERIFY(e);
        auto *b = control<QWidget>(*w, boton);
        pulsar(b);
        QTest::qWait(50);
        if (acepta) {
            QVERIFY2(plataforma().textos().isEmpty(), qPrintable(plataforma().textos().join('|')));
            QCOMPARE(columna("DiseñoBFechaLeft").toString(), QString("2,5"));
            QCOMPARE(w->isVisible(), boton == "BotonAplicar");
            return;
        }
        QCOMPARE(plataforma().textos().size(), 1);
        QVERIFY(plataforma().textos().first().startsWith("Fecha (Izquierda)"));
        QVERIFY(filas().vacio());
        QVERIFY(w->isVisible());
        QTRY_VERIFY(e->hasFocus());
        QCOMPARE(e->text(), texto);
        // Mended, the next click acts: nothing of the refusal is left behind.
        e->selectAll();
        QTest::keyClicks(e, "2,5");
        pulsar(b);
        QTRY_COMPARE(columna("DiseñoBFechaLeft").toString(), QString("2,5"));
        QCOMPARE(plataforma().textos().size(), 1);
    }

    void teclasDeUnaPosicion()
    {
        auto w = abrir();
        control<QLineEdit>(*w, "ItemText", 6)->clear();
        control<QLineEdit>(*w, "ItemText", 6)->selectAll();
        QTest::keyClicks(control<QLineEdit>(*w, "ItemText", 6), "2a.5");
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 6)->text(), QString("2.5"));
        control<QLineEdit>(*w, "ItemText", 7)->selectAll();
        QTest::keyClicks(control<QLineEdit>(*w, "ItemText", 7), "1.234,567");
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 7)->text(), QString("1.234,5"));
        // Lines take anything but the apostrophe.
        QTest::keyClicks(control<QLineEdit>(*w, "ItemText", 1), "D'Ángel");
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 1)->text(), QString("DÁngel"));
        QCOMPARE(control<QLabel>(*w, "Formulario_Linea", 1)->text(), QString("DÁngel"));
    }

    void flechasDePosicion()
    {
        auto w = abrir();
        control<ui::BotonPlano>(*w, "TabBoton", 2)->click();
        QVERIFY(activar(*w));
        // The focus sits on a refused value; the spinners take no focus, and
        // another box's spinner judges it as leaving it would: it says why
        // once, keeps the focus, and nothing steps.
        auto *arriba = control<QLineEdit>(*w, "ItemText", 7);
        arriba->setFocus();
        QTRY_VERIFY(arriba->hasFocus());
        arriba->setText("0,6");
        control<QLineEdit>(*w, "ItemText", 6)->setText("0,8");
        QTest::mouseClick(control<ui::BotonPlano>(*w, "ItemIncrementDW", 16), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 6)->text(), QString("0,8"));
        QCOMPARE(plataforma().textos().size(), 1);
        QVERIFY2(plataforma().textos().first().startsWith("Fecha (Arriba)"),
                 qPrintable(plataforma().textos().first()));
        QTRY_VERIFY(arriba->hasFocus());
        QCOMPARE(borde(control<prescriptions::FormaBorde>(*w, "ItemBorde", 7)), FormaBorde::kFalta);
        // Mended, the spinners step, and leave the box typed in alone.
        arriba->selectAll();
        QTest::keyClicks(arriba, "0,8");
        QTest::mouseClick(control<ui::BotonPlano>(*w, "ItemIncrementDW", 16), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 6)->text(), QString("0,7"));
        QTest::mouseClick(control<ui::BotonPlano>(*w, "ItemIncrementDW", 16), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 6)->text(), QString("0,7"));
        control<QLineEdit>(*w, "ItemText", 12)->setText("26,9");
        QTest::mouseClick(control<ui::BotonPlano>(*w, "ItemIncrementUP", 12), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 12)->text(), QString("27,0"));
        QTest::mouseClick(control<ui::BotonPlano>(*w, "ItemIncrementUP", 12), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 12)->text(), QString("27,0"));
        QCOMPARE(control<QLabel>(*w, "Formulario_TextoPresc", 2)->width(),
                 ui::Twips::aPixeles(27.0 * 428));
        QVERIFY(control<QLineEdit>(*w, "ItemText", 7)->hasFocus());
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 7)->text(), QString("0,8"));
        QVERIFY(borde(control<prescriptions::FormaBorde>(*w, "ItemBorde", 7)) !=
                FormaBorde::kFalta);
        // The spinner gives its field the focus look without the focus.
        QCOMPARE(borde(control<prescriptions::FormaBorde>(*w, "ItemBorde", 12)), FormaBorde::kFoco);
        QCOMPARE(w->ZUVFRMvElementoSeleccion(), 4);
    }

    // One refusal at a time, in the designer. A place refused, then a click
    // into another place: the refused one says why again and takes the
    // focus back, once. When the other place is refused too (a design
    // stored outside the program with a place off the range), its check ran
    // as the first took the focus back, and each refusal took the focus from
    // the other without end. One refusal at a time: the other place is not
    // judged while the first is given back; left by the user, it is.
    void otraPosicionTrasUnRechazo_data()
    {
        QTest::addColumn<QString>("anchoGuardado");
        QTest::addColumn<int>("mensajes"); // after mending the first and leaving the other
        QTest::newRow("la otra también fuera") << "0,2" << 3;
        QTest::newRow("la otra dentro") << "10,0" << 2;
    }

    void otraPosicionTrasUnRechazo()
    {
        QFETCH(QString, anchoGuardado);
        QFETCH(int, mensajes);
        QVERIFY(diseno({{"TipoFormulario", "Litografía"},
                        {"DiseñoBOrientacion", "Vertical"},
                        {"DiseñoBPrescripcionWidth", anchoGuardado}}));
        auto w = abrir();
        QVERIFY(activar(*w));
        CajasReales cajas(plataforma());
        QLineEdit *izquierda = control<QLineEdit>(*w, "ItemText", 10);
        QLineEdit *ancho = control<QLineEdit>(*w, "ItemText", 12);
        QCOMPARE(ancho->text(), anchoGuardado);
        pulsar(izquierda);
        QTRY_VERIFY(izquierda->hasFocus());
        izquierda->selectAll();
        QTest::keyClicks(izquierda, "99");
        QTest::keyClick(izquierda, Qt::Key_Tab);
        QTRY_COMPARE(cajas.mostradas(), 1);
        QTRY_VERIFY(izquierda->hasFocus());
        QTRY_COMPARE(QApplication::activeWindow(), w.get());
        clicComoPersona(ancho);
        QTest::qWait(200);
        QVERIFY2(!cajas.sinFin(), "un mensaje tras otro, sin fin");
        QCOMPARE(cajas.mostradas(), 2);
        QCOMPARE(cajas.anidadas(), 1);
        QVERIFY(plataforma().textos().at(1).startsWith("Prescripción (Izquierda)"));
        QTRY_VERIFY(izquierda->hasFocus());
        // Mended, the other place is entered, and judged when it is left.
        izquierda->selectAll();
        QTest::keyClicks(izquierda, "1");
        clicComoPersona(ancho);
        QTRY_VERIFY(ancho->hasFocus());
        QTest::keyClick(ancho, Qt::Key_Tab);
        QTest::qWait(100);
        QVERIFY2(!cajas.sinFin(), "un mensaje tras otro, sin fin");
        QCOMPARE(cajas.mostradas(), mensajes);
        if (mensajes == 3) {
            QVERIFY(plataforma().textos().last().startsWith("Prescripción (Ancho)"));
            QTRY_VERIFY(ancho->hasFocus());
            ancho->selectAll();
            QTest::keyClicks(ancho, "10");
        }
        // "Aplicar" judges the pairs of the sheet, and stores them.
        pulsar(control<QWidget>(*w, "BotonAplicar"));
        QTRY_COMPARE(columna("DiseñoBPrescripcionLeft").toString(), QString("1,0"));
        QCOMPARE(columna("DiseñoBPrescripcionWidth").toString(), QString("10,0"));
        QCOMPARE(cajas.mostradas(), mensajes);
    }

    // A box's own spinner steps a place it refuses, which stays marked and
    // refused: nothing is said of the date's room for a place the sheet
    // does not take.
    void flechaPropiaDesdeUnRechazo()
    {
        auto w = abrir();
        QLineEdit *e = fechaIzquierdaTecleada(*w, "99");
        QVERIFY(e);
        pulsar(control<QWidget>(*w, "ItemIncrementDW", 16));
        QTest::qWait(30);
        QCOMPARE(e->text(), QString("98,9"));
        QVERIFY2(plataforma().textos().isEmpty(), qPrintable(plataforma().textos().join('|')));
        QCOMPARE(borde(control<prescriptions::FormaBorde>(*w, "ItemBorde", 6)), FormaBorde::kFalta);
        QVERIFY(e->hasFocus());
    }

    void cambioDeComputadorALitografia()
    {
        QVERIFY(diseno({{"TipoFormulario", "Computador"},
                        {"DiseñoALinea1", "Dra. Ana Ruiz"},
                        {"DiseñoALinea4", "Calle 10"},
                        {"DiseñoAFuenteLinea1", "Arial"},
                        {"DiseñoAFuenteTamañoLinea1", "16"},
                        {"OpcionFormatoFecha", "yyyy"}}));
        auto w = abrir();
        QCOMPARE(w->ZUVFRMvFormDatosProceso(), 2);
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 1)->text(), QString("Dra. Ana Ruiz"));
        QCOMPARE(tag(control<QLabel>(*w, "Formulario_Linea", 1)), QString("Arial;16"));
        QCOMPARE(control<QLabel>(*w, "Formulario_TextoF", 1)->text(), QString("2026"));
        control<ui::BotonPlano>(*w, "TabBoton", 2)->click();
        QCOMPARE(w->ZUVFRMvFormularioIndice(), 2);
        control<QLineEdit>(*w, "ItemText", 11)->setText("4.5");
        QVERIFY(w->proFormDatos_Guardar());
        QCOMPARE(filas().filas.size(), 1);
        QCOMPARE(columna("TipoFormulario").toString(), QString("Litografía"));
        QCOMPARE(columna("DiseñoBOrientacion").toString(), QString("Vertical"));
        QCOMPARE(columna("DiseñoBFechaLeft").toString(), QString("1,0"));
        QCOMPARE(columna("DiseñoBPacienteTop").toString(), QString("2,0"));
        QCOMPARE(columna("DiseñoBPrescripcionTop").toString(), QString("4,5"));
        QCOMPARE(columna("DiseñoBPrescripcionHeight").toString(), QString("10,0"));
        QCOMPARE(columna("DiseñoALinea1").toString(), QString("Dra. Ana Ruiz"));
        QCOMPARE(columna("DiseñoAFuenteLinea1").toString(), QString("Arial"));
        QCOMPARE(columna("OpcionFormatoFecha").toString(), QString("yyyy"));

        auto otra = abrir();
        QCOMPARE(otra->ZUVFRMvFormularioIndice(), 2);
        QVERIFY(!control<QFrame>(*otra, "TabContenido", 2)->isHidden());
        QVERIFY(!control<QFrame>(*otra, "VistaPreviaFormulario", 2)->isHidden());
        QVERIFY(control<QFrame>(*otra, "VistaPreviaFormulario", 1)->isHidden());
        QCOMPARE(control<QLineEdit>(*otra, "ItemText", 11)->text(), QString("4,5"));
        QCOMPARE(control<QLineEdit>(*otra, "ItemText", 1)->text(), QString());
        QCOMPARE(tag(control<QLabel>(*otra, "Formulario_Linea", 1)),
                 QString("Open Sans Extrabold;20"));
    }

    void fuenteYTamanoDeUnGrupo()
    {
        auto w = abrir();
        QVERIFY(activar(*w));
        // No group chosen: the font goes nowhere.
        control<QLineEdit>(*w, "ItemList", 1)->setText("Arial");
        for (QLabel *l : {control<QLabel>(*w, "Formulario_Linea", 1),
                          control<QLabel>(*w, "Formulario_TextoF", 1),
                          control<QLabel>(*w, "Formulario_TextoP", 2),
                          control<QLabel>(*w, "Formulario_TextoPresc", 1)})
            QVERIFY(!tag(l).startsWith("Arial"));
        control<QLineEdit>(*w, "ItemList", 1)->clear();

        // A click on line 3 chooses lines 2 to 5 and loads line 3's font.
        w->seleccionarElemento(control<QLabel>(*w, "Formulario_Linea", 3));
        QCOMPARE(w->ZUVFRMvElementoSeleccion(), 2);
        QCOMPARE(control<QLineEdit>(*w, "ItemList", 1)->text(), QString("Open Sans Semibold"));
        QCOMPARE(control<QLineEdit>(*w, "ItemList", 2)->text(), QString("11"));
        QVERIFY(control<QLabel>(*w, "Formulario_Linea", 5)->autoFillBackground());
        QVERIFY(!control<QLabel>(*w, "Formulario_Linea", 1)->autoFillBackground());
        elegir(*w, 2, "14");
        for (int i = 2; i <= 5; ++i)
            QCOMPARE(tag(control<QLabel>(*w, "Formulario_Linea", i)),
                     QString("Open Sans Semibold;14"));
        QCOMPARE(control<QLabel>(*w, "Formulario_Linea", 4)->font().pointSizeF(), 14.0);
        QCOMPARE(tag(control<QLabel>(*w, "Formulario_Linea", 1)),
                 QString("Open Sans Extrabold;20"));
        QVERIFY(control<QFrame>(*w, "ItemListResultados")->isHidden());

        // The patient label of the pre-printed preview chooses date and patient of both.
        w->seleccionarElemento(control<QLabel>(*w, "Formulario_TextoP", 2));
        QCOMPARE(w->ZUVFRMvElementoSeleccion(), 3);
        QVERIFY(control<QLabel>(*w, "Formulario_TextoF", 1)->autoFillBackground());
        QVERIFY(!control<QLabel>(*w, "Formulario_Linea", 2)->autoFillBackground());
        elegir(*w, 1, "Arial");
        elegir(*w, 2, "8");
        for (QLabel *l : {control<QLabel>(*w, "Formulario_TextoF", 1),
                          control<QLabel>(*w, "Formulario_TextoF", 2),
                          control<QLabel>(*w, "Formulario_TextoP", 1),
                          control<QLabel>(*w, "Formulario_TextoP", 2)})
            QCOMPARE(tag(l), QString("Arial;08"));
        QCOMPARE(tag(control<QLabel>(*w, "Formulario_TextoPresc", 1)), QString("Open Sans;11"));

        // Emptied with Delete, a drop-down applies nothing; the next font
        // keeps each label's own size.
        control<QLineEdit>(*w, "ItemList", 2)->setFocus();
        QTest::keyClick(control<QLineEdit>(*w, "ItemList", 2), Qt::Key_Delete);
        QCOMPARE(control<QLineEdit>(*w, "ItemList", 2)->text(), QString());
        control<QLineEdit>(*w, "ItemList", 1)->setText("Verdana");
        QCOMPARE(tag(control<QLabel>(*w, "Formulario_TextoP", 1)), QString("Verdana;08"));

        control<QLineEdit>(*w, "ItemText", 1)->setText("Dra. Ana");
        QVERIFY(w->proFormDatos_Guardar());
        QCOMPARE(columna("DiseñoFuentePaciente").toString(), QString("Verdana"));
        QCOMPARE(columna("DiseñoFuenteTamañoPaciente").toString(), QString("8"));
        QCOMPARE(columna("DiseñoAFuenteTamañoLineas").toString(), QString("14"));
    }

    void pasosDelTamano()
    {
        auto w = abrir();
        w->seleccionarElemento(control<QLabel>(*w, "Formulario_TextoPresc", 1));
        control<QLineEdit>(*w, "ItemList", 2)->setText("29");
        QTest::mouseClick(control<ui::BotonPlano>(*w, "ItemListBoton2", 1), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(*w, "ItemList", 2)->text(), QString("30"));
        QTest::mouseClick(control<ui::BotonPlano>(*w, "ItemListBoton2", 1), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(*w, "ItemList", 2)->text(), QString("30"));
        QCOMPARE(tag(control<QLabel>(*w, "Formulario_TextoPresc", 2)), QString("Open Sans;30"));
        control<QLineEdit>(*w, "ItemList", 2)->setText("9");
        QTest::mouseClick(control<ui::BotonPlano>(*w, "ItemListBoton2", 2), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(*w, "ItemList", 2)->text(), QString("8"));
        QTest::mouseClick(control<ui::BotonPlano>(*w, "ItemListBoton2", 2), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(*w, "ItemList", 2)->text(), QString("8"));
        QCOMPARE(tag(control<QLabel>(*w, "Formulario_TextoPresc", 1)), QString("Open Sans;08"));
    }

    void preimpresoConNulosSigueCargando()
    {
        QVERIFY(diseno({{"TipoFormulario", "Litografía"},
                        {"DiseñoBFechaLeft", "2,5"},
                        {"DiseñoBPrescripcionWidth", "abc"},
                        {"DiseñoBPrescripcionHeight", "8,0"},
                        {"OpcionFormatoFecha", "dd-mm-yyyy"},
                        {"OpcionIncluirNoIDPaciente", true},
                        {"DiseñoFuentePaciente", "Verdana"},
                        {"DiseñoFuentePresc", "Arial"},
                        {"DiseñoFuenteTamañoPresc", "9"}}));
        auto w = abrir();
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QCOMPARE(w->ZUVFRMvFormularioIndice(), 2);
        QCOMPARE(control<QLineEdit>(*w, "ItemList", 4)->text(), QString("Vertical"));
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 6)->text(), QString("2,5"));
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 7)->text(), QString("1"));
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 12)->text(), QString("1"));
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 13)->text(), QString("8,0"));
        QCOMPARE(control<QLabel>(*w, "Formulario_TextoF", 2)->x(), ui::Twips::aPixeles(2.5 * 428));
        QCOMPARE(control<QLabel>(*w, "Formulario_TextoF", 2)->text(), QString("05-03-2026"));
        QVERIFY(control<QCheckBox>(*w, "ItemCheck1")->isChecked());
        // A font without its size takes the readers' size.
        QCOMPARE(tag(control<QLabel>(*w, "Formulario_TextoP", 2)), QString("Verdana;11"));
        QCOMPARE(tag(control<QLabel>(*w, "Formulario_TextoPresc", 2)), QString("Arial;09"));
        // Saving again keeps every column read.
        QVERIFY(w->proFormDatos_Guardar());
        QCOMPARE(columna("DiseñoBFechaLeft").toString(), QString("2,5"));
        QCOMPARE(columna("DiseñoBFechaTop").toString(), QString("1,0"));
        QCOMPARE(columna("DiseñoBOrientacion").toString(), QString("Vertical"));
        QCOMPARE(columna("DiseñoFuentePresc").toString(), QString("Arial"));
        QCOMPARE(columna("OpcionFormatoFecha").toString(), QString("dd-mm-yyyy"));
        QVERIFY(columna("OpcionIncluirNoIDPaciente").toBool() ||
                columna("OpcionIncluirNoIDPaciente").toString() == "true");
    }

    void formatosDeFecha()
    {
        auto w = abrir();
        elegir(*w, 3, "05    03   2026 (dd   mm    yyyy)");
        QCOMPARE(tag(control<QLineEdit>(*w, "ItemList", 3)), QString("dd   mm    yyyy"));
        QCOMPARE(control<QLabel>(*w, "Formulario_TextoF", 1)->text(), QString("05   03    2026"));
        control<QLineEdit>(*w, "ItemList", 3)->setText("yyyy");
        QCOMPARE(control<QLabel>(*w, "Formulario_TextoF", 1)->text(), QString("2026"));
        QCOMPARE(control<QLabel>(*w, "Formulario_TextoF", 2)->text(), QString("2026"));
        QCOMPARE(tag(control<QLineEdit>(*w, "ItemList", 3)), QString("yyyy"));
        // Enter before any row is chosen picks nothing.
        w->ItemListBoton_Click(3);
        QVERIFY(!control<QFrame>(*w, "ItemListResultados")->isHidden());
        QCOMPARE(control<QTreeWidget>(*w, "ItemListResultadosLista")->topLevelItemCount(), 14);
        QVERIFY(control<QTreeWidget>(*w, "ItemListResultadosLista")->selectedItems().isEmpty());
        QTest::keyClick(control<QTreeWidget>(*w, "ItemListResultadosLista"), Qt::Key_Return);
        QCOMPARE(control<QLineEdit>(*w, "ItemList", 3)->text(), QString("yyyy"));
        // The box holds what the column holds.
        control<QLineEdit>(*w, "ItemList", 3)->clear();
        QTest::keyClicks(control<QLineEdit>(*w, "ItemList", 3), QString(51, QChar('d')));
        QCOMPARE(control<QLineEdit>(*w, "ItemList", 3)->text().size(), 50);
        // An emptied format is refused.
        control<QLineEdit>(*w, "ItemList", 3)->setText("  ");
        QVERIFY(!w->proFormDatos_Validar());
        QCOMPARE(borde(control<prescriptions::FormaBorde>(*w, "ItemListBorde", 3)),
                 FormaBorde::kFalta);
    }

    // Every row of the date list applies and stores the format it names, the
    // long rows too, which do not fit the 50-character field.
    void cadaFormatoDeLaLista_data()
    {
        QTest::addColumn<QString>("fila");
        QTest::addColumn<QString>("formato");
        const QStringList formatos = {"dd/mm/yyyy",
                                      "dd-mm-yyyy",
                                      "dd mm yyyy",
                                      "dd   mm    yyyy",
                                      "ddd/mm/yyyy",
                                      "dd/mmm/yyyy",
                                      "ddd/mmm/yyyy",
                                      "ddd/mmmm/yyyy",
                                      "dddd, dd/mmm/yyyy",
                                      "ddd, dd \\de mmmm \\de yyyy",
                                      "dddd, dd \\de mmmm \\de yyyy",
                                      "Short Date",
                                      "Medium Date",
                                      "Long Date"};
        const QVector<prescriptions::FilaLista> filas =
            prescriptions::listasFormulario(QDate(2026, 3, 5));
        for (int i = 0; i < formatos.size(); ++i) {
            const QString fila = filas.at(24 + i).texto;
            QTest::newRow(qPrintable(QString("fila %1").arg(25 + i))) << fila << formatos.at(i);
        }
    }

    void cadaFormatoDeLaLista()
    {
        QFETCH(QString, fila);
        QFETCH(QString, formato);
        auto w = abrir();
        control<QLineEdit>(*w, "ItemText", 1)->setText("Dra. Ana Ruiz");
        elegir(*w, 3, fila);
        QCOMPARE(tag(control<QLineEdit>(*w, "ItemList", 3)), formato);
        const QString fecha = core::Format(QDate(2026, 3, 5), formato);
        QCOMPARE(control<QLabel>(*w, "Formulario_TextoF", 1)->text(), fecha);
        QCOMPARE(control<QLabel>(*w, "Formulario_TextoF", 2)->text(), fecha);
        QVERIFY(w->proFormDatos_Guardar());
        QCOMPARE(columna("OpcionFormatoFecha").toString(), formato);
    }

    // Places that each pass but do not fit the sheet together are refused,
    // marked and told; a box that ends on the sheet's edge is kept.
    void lugarFueraDeLaHoja_data()
    {
        QTest::addColumn<QString>("orientacion");
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("cabe");
        QTest::newRow("texto de 27 cm") << "Vertical" << 13 << "27,0" << false;
        QTest::newRow("hasta el borde de abajo") << "Vertical" << 13 << "18,5" << true;
        QTest::newRow("ancho de 13 cm") << "Vertical" << 12 << "13,0" << false;
        QTest::newRow("fecha pasada la derecha") << "Vertical" << 6 << "14,0" << false;
        QTest::newRow("horizontal, 11 cm de alto") << "Horizontal" << 13 << "11,0" << false;
        QTest::newRow("horizontal, 20 cm de ancho") << "Horizontal" << 12 << "20,0" << true;
    }

    void lugarFueraDeLaHoja()
    {
        QFETCH(QString, orientacion);
        QFETCH(int, campo);
        QFETCH(QString, valor);
        QFETCH(bool, cabe);
        auto w = abrir();
        control<ui::BotonPlano>(*w, "TabBoton", 2)->click();
        elegir(*w, 4, orientacion);
        control<QLineEdit>(*w, "ItemText", campo)->setText(valor);
        control<ui::BotonPlano>(*w, "BotonAplicar")->click();
        QCOMPARE(filas().filas.size(), cabe ? 1 : 0);
        QCOMPARE(borde(control<prescriptions::FormaBorde>(*w, "ItemBorde", campo)),
                 cabe ? FormaBorde::kNormal : FormaBorde::kFalta);
        for (int i = 6; i <= 13; ++i)
            if (i != campo)
                QCOMPARE(borde(control<prescriptions::FormaBorde>(*w, "ItemBorde", i)),
                         FormaBorde::kNormal);
        QCOMPARE(plataforma().textos().size(), cabe ? 0 : 1);
        if (!cabe)
            QVERIFY(plataforma().textos().first().contains("no cabe en la hoja"));
        else
            QCOMPARE(columna(campo == 13 ? "DiseñoBPrescripcionHeight" : "DiseñoBPrescripcionWidth")
                         .toString(),
                     valor);
    }

    // Choosing a date format or the date's size warns, once for each choice,
    // when the sheet being edited cannot print some date of that format whole
    // even with the letter shrunk: a pre-printed date placed near the right
    // edge. Selecting the date's group shows its size without a warning.
    void fechaQueNoCabeAvisa_data()
    {
        QTest::addColumn<int>("hoja");
        QTest::addColumn<QString>("izquierda");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("tamano");
        QTest::addColumn<int>("avisos");
        QTest::newRow("preimpresa a 11 cm, fecha larga") << 2 << "11,0"
                                                         << "(Long Date)*"
                                                         << "" << 1;
        QTest::newRow("preimpresa a 11 cm, fecha corta") << 2 << "11,0"
                                                         << "(dd-mm-yyyy)"
                                                         << "" << 0;
        QTest::newRow("preimpresa a 12,5 cm, fecha corta, tamaño 20") << 2 << "12,5"
                                                                      << "(dd-mm-yyyy)"
                                                                      << "20" << 2;
        QTest::newRow("preimpresa a 1 cm, fecha larga, tamaño 20")
            << 2 << "1,0"
            << "(dddd, dd \\de mmmm \\de yyyy)"
            << "20" << 0;
        QTest::newRow("computador, fecha larga, tamaño 20") << 1 << "1,0"
                                                            << "(dddd, dd \\de mmmm \\de yyyy)"
                                                            << "20" << 0;
    }

    void fechaQueNoCabeAvisa()
    {
        QFETCH(int, hoja);
        QFETCH(QString, izquierda);
        QFETCH(QString, formato);
        QFETCH(QString, tamano);
        QFETCH(int, avisos);
        auto w = abrir();
        QVERIFY(activar(*w));
        QTest::mouseClick(control<ui::BotonPlano>(*w, "TabBoton", hoja), Qt::LeftButton);
        control<QLineEdit>(*w, "ItemText", 6)->setText(izquierda);
        QString fila;
        for (const prescriptions::FilaLista &f : std::as_const(w->ZUVFRMvListas()))
            if (f.lista == 3 && f.texto.endsWith(formato))
                fila = f.texto;
        QVERIFY(!fila.isEmpty());
        plataforma().mensajes.clear();
        elegir(*w, 3, fila);
        if (!tamano.isEmpty()) {
            QLabel *fecha = control<QLabel>(*w, "Formulario_TextoF", hoja);
            QTest::mouseClick(fecha, Qt::LeftButton, {}, fecha->rect().center());
            QCOMPARE(w->ZUVFRMvElementoSeleccion(), 3);
            QCOMPARE(plataforma().textos().size(), std::min(avisos, 1));
            elegir(*w, 2, tamano);
        }
        const QStringList textos = plataforma().textos();
        QCOMPARE(textos.size(), avisos);
        for (const QString &t : textos)
            QVERIFY2(t.startsWith("La fecha no cabe en la hoja"), qPrintable(t));
    }

    // Moving the date where it cannot print whole warns, whatever moves it:
    // a place typed and left with Tab, a spinner, the orientation, the tab,
    // "Aplicar" and "Guardar". A place where it fits says nothing.
    void fechaMovidaAvisa_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("izquierda");
        QTest::addColumn<int>("avisos");
        QTest::newRow("escrita y Tab, 12,2 cm") << "Tab"
                                                << "12,2" << 1;
        QTest::newRow("escrita y Tab, 1 cm") << "Tab"
                                             << "1,0" << 0;
        QTest::newRow("flecha arriba") << "arriba"
                                       << "12,0" << 1;
        QTest::newRow("flecha abajo, aún fuera") << "abajo"
                                                 << "12,4" << 1;
        QTest::newRow("a vertical") << "vertical"
                                    << "15,0" << 1;
        QTest::newRow("a la pestaña") << "pestaña"
                                      << "12,2" << 1;
        QTest::newRow("Aplicar") << "Aplicar"
                                 << "12,2" << 1;
        QTest::newRow("Guardar") << "Guardar"
                                 << "12,2" << 1;
    }

    void fechaMovidaAvisa()
    {
        QFETCH(QString, como);
        QFETCH(QString, izquierda);
        QFETCH(int, avisos);
        auto w = abrir();
        QVERIFY(activar(*w));
        elegirFormato(*w, "(dddd, dd \\de mmmm \\de yyyy)");
        if (como != "pestaña")
            pulsar(control<ui::BotonPlano>(*w, "TabBoton", 2));
        if (como == "vertical")
            elegir(*w, 4, "Horizontal");
        // Placed without leaving the field: nothing checked yet.
        if (como != "Tab")
            control<QLineEdit>(*w, "ItemText", 6)->setText(izquierda);
        plataforma().mensajes.clear();
        if (como == "Tab")
            escribirPosicion(*w, 6, izquierda);
        else if (como == "arriba")
            pulsar(control<QWidget>(*w, "ItemIncrementUP", 6));
        else if (como == "abajo")
            pulsar(control<QWidget>(*w, "ItemIncrementDW", 16));
        else if (como == "vertical")
            elegir(*w, 4, "Vertical");
        else if (como == "pestaña")
            pulsar(control<ui::BotonPlano>(*w, "TabBoton", 2));
        else
            pulsar(
                control<ui::BotonPlano>(*w, como == "Aplicar" ? "BotonAplicar" : "BotonGuardar"));
        // Leaving the place tells it once the focus change is over.
        QTest::qWait(30);
        QTRY_COMPARE(plataforma().textos().size(), avisos);
        const QStringList textos = plataforma().textos();
        for (const QString &t : textos)
            QVERIFY2(t.startsWith("La fecha no cabe en la hoja"), qPrintable(t));
        if (como == "Aplicar" || como == "Guardar")
            QCOMPARE(columna("DiseñoBFechaLeft").toString(), izquierda);
    }

    // Leaving a place that leaves the date no room tells it once what the
    // user did is done: the place gone to has the focus, its text selected
    // so that typing replaces it, and a click on "Aplicar" stores (and tells
    // it once). Leaving a place that fits says nothing.
    void trasElAvisoDeLaFecha_data()
    {
        QTest::addColumn<QString>("izquierda");
        QTest::addColumn<QString>("como"); // "Tab" into the top place, or "Aplicar"
        QTest::addColumn<int>("avisos");
        QTest::newRow("no cabe, Tab") << "12,2"
                                      << "Tab" << 1;
        QTest::newRow("cabe, Tab") << "1,0"
                                   << "Tab" << 0;
        QTest::newRow("no cabe, Aplicar") << "12,2"
                                          << "Aplicar" << 1;
        QTest::newRow("cabe, Aplicar") << "1,0"
                                       << "Aplicar" << 0;
    }

    void trasElAvisoDeLaFecha()
    {
        QFETCH(QString, izquierda);
        QFETCH(QString, como);
        QFETCH(int, avisos);
        auto w = abrir();
        QVERIFY(activar(*w));
        CajasReales cajas(plataforma());
        QLineEdit *e = fechaIzquierdaTecleada(*w, izquierda);
        QVERIFY(e);
        if (como == "Tab")
            QTest::keyClick(e, Qt::Key_Tab);
        else
            clicComoPersona(control<QWidget>(*w, "BotonAplicar"));
        QTRY_COMPARE(cajas.mostradas(), avisos);
        QTest::qWait(100);
        QVERIFY2(!cajas.sinFin(), "un mensaje tras otro, sin fin");
        QCOMPARE(cajas.mostradas(), avisos);
        QTRY_COMPARE(QApplication::activeWindow(), w.get());
        if (como == "Aplicar") {
            QTRY_COMPARE(columna("DiseñoBFechaLeft").toString(), izquierda);
            return;
        }
        QLineEdit *arriba = control<QLineEdit>(*w, "ItemText", 7);
        QTRY_VERIFY(arriba->hasFocus());
        QTest::keyClicks(arriba, "3");
        QCOMPARE(arriba->text(), QString("3"));
        QCOMPARE(e->text(), izquierda);
    }

    // The sample print of a date with no room for it: words whole, the mark
    // after the last whole word that fits, never alone, over nothing.
    void fechaEstrechaEnLaMuestraImpresa_data()
    {
        QTest::addColumn<QString>("izquierda");
        QTest::addColumn<QString>("tamano");
        QTest::newRow("12,2 cm") << "12,2"
                                 << "11";
        QTest::newRow("11,5 cm, tamaño 20") << "11,5"
                                            << "20";
        QTest::newRow("10 cm, tamaño 20") << "10,0"
                                          << "20";
        QTest::newRow("1 cm, tamaño 20") << "1,0"
                                         << "20";
    }

    void fechaEstrechaEnLaMuestraImpresa()
    {
        QFETCH(QString, izquierda);
        QFETCH(QString, tamano);
        auto w = abrir();
        QVERIFY(activar(*w));
        pulsar(control<ui::BotonPlano>(*w, "TabBoton", 2));
        elegirFormato(*w, "(dddd, dd \\de mmmm \\de yyyy)");
        pulsar(control<QLabel>(*w, "Formulario_TextoF", 2));
        elegir(*w, 2, tamano);
        escribirPosicion(*w, 6, izquierda);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("muestra.pdf");
        imprimirMuestraEn(*w, ruta);
        const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
        const QString fecha = control<QLabel>(*w, "Formulario_TextoF", 2)->text();
        // The date: what prints above the patient.
        const QVector<PalabraPdf> nombre = palabrasIguales(palabras, "Nombre");
        QVERIFY(!nombre.isEmpty());
        QStringList impresa;
        for (const PalabraPdf &p : palabras)
            if (p.caja.center().y() < nombre.first().caja.top())
                impresa << p.texto;
        const QString falta = faltaDeEnteroOAcortado(impresa, fecha);
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        const QStringList encima = solapes(palabras);
        QVERIFY2(encima.isEmpty(), qPrintable(encima.join(", ")));
    }

    // The sample printed on the paper the printer dialog holds, half letter
    // (the computer sheet's own) among them: the sheet's heading, date and
    // patient on the page of the prescription's first line, and the
    // signature and the footing lines whole on the page of its last printed
    // line, under it. Read by position from the PDF.
    void muestraConSuEncabezado_data()
    {
        QTest::addColumn<int>("hoja");
        QTest::addColumn<QSizeF>("papel"); // millimetres
        QTest::addColumn<bool>("conFirma");
        const std::pair<const char *, QSizeF> papeles[] = {{"carta", QSizeF(215.9, 279.4)},
                                                           {"media carta", QSizeF(139.7, 215.9)},
                                                           {"A5", QSizeF(148, 210)}};
        for (int hoja : {1, 2})
            for (const auto &[nombre, mm] : papeles)
                for (bool conFirma : {false, true})
                    QTest::addRow("%s, %s, %s", hoja == 1 ? "computador" : "litografía", nombre,
                                  conFirma ? "con firma" : "sin firma")
                        << hoja << mm << conFirma;
    }

    void muestraConSuEncabezado()
    {
        QFETCH(int, hoja);
        QFETCH(QSizeF, papel);
        QFETCH(bool, conFirma);
        data::Sesion &s = data::sesion();
        s.ZUVGLvPrefFirmaEnPrescMed = conFirma;
        s.ZUVGLvPrefFirmaLinea1 = "Firmante Uno";
        s.ZUVGLvPrefFirmaLinea2 = "Registro Dos";
        auto w = abrir();
        QVERIFY(activar(*w));
        for (int i = 1; i <= 5; ++i) {
            QLineEdit *campo = control<QLineEdit>(*w, "ItemText", i);
            pulsar(campo);
            teclear(campo, QString("Renglon%1 hoja").arg(i));
        }
        pulsar(control<ui::BotonPlano>(*w, "TabBoton", hoja));
        QTemporaryDir dir;
        const QString ruta = dir.filePath("muestra.pdf");
        imprimirMuestraEn(*w, ruta, QPageSize(papel, QPageSize::Millimeter));
        const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
        const QVector<PalabraPdf> paciente = palabrasIguales(palabras, "Nombre");
        QCOMPARE(paciente.size(), 1);
        // The sample's lines each begin with "Aquí" or go on a line that ends
        // in "contínuo." or "separado.".
        QVector<PalabraPdf> receta;
        for (const PalabraPdf &p : palabras)
            if (p.texto == "Aquí" || p.texto == QString::fromUtf8("contínuo.") ||
                p.texto == "separado.")
                receta << p;
        QVERIFY(!receta.isEmpty());
        const auto antes = [](const PalabraPdf &a, const PalabraPdf &b) {
            return a.pagina < b.pagina || (a.pagina == b.pagina && a.caja.top() < b.caja.top());
        };
        const PalabraPdf primera = *std::min_element(receta.cbegin(), receta.cend(), antes);
        const PalabraPdf ultima = *std::max_element(receta.cbegin(), receta.cend(), antes);
        QStringList arriba{"Nombre"};
        if (hoja == 1)
            arriba << "Renglon1"
                   << "R/.";
        for (const QString &t : std::as_const(arriba)) {
            const QVector<PalabraPdf> w = palabrasIguales(palabras, t);
            QVERIFY2(w.size() == 1 && w.first().pagina == primera.pagina,
                     qPrintable(QString("«%1» en la página %2, la receta empieza en la %3")
                                    .arg(t)
                                    .arg(w.isEmpty() ? 0 : w.first().pagina)
                                    .arg(primera.pagina)));
        }
        QStringList cierre;
        if (conFirma)
            cierre << "Firmante"
                   << "Registro";
        if (hoja == 1)
            cierre << "Renglon4"
                   << "Renglon5";
        for (const QString &t : std::as_const(cierre)) {
            const QString falta = faltaDebajoDe(palabras, t, ultima);
            QVERIFY2(falta.isEmpty(), qPrintable(falta));
        }
    }

    // The previews fit the date and the patient as paper does: at sizes the
    // sheet cannot hold they shrink or end in "…", never over each other
    // or over the text.
    void muestrasDeLaVistaPrevia_data()
    {
        QTest::addColumn<int>("hoja");
        QTest::addColumn<QString>("tamano");
        for (int hoja : {1, 2})
            for (const char *tamano : {"11", "16", "20"})
                QTest::addRow("hoja %d, tamaño %s", hoja, tamano) << hoja << tamano;
    }

    void muestrasDeLaVistaPrevia()
    {
        QFETCH(int, hoja);
        QFETCH(QString, tamano);
        auto w = abrir();
        QVERIFY(activar(*w));
        pulsar(control<ui::BotonPlano>(*w, "TabBoton", hoja));
        elegirFormato(*w, "(dddd, dd \\de mmmm \\de yyyy)");
        control<QCheckBox>(*w, "ItemCheck1")->click();
        pulsar(control<QLabel>(*w, "Formulario_TextoF", hoja));
        elegir(*w, 2, tamano);
        QTemporaryDir dir;
        muestrasLegibles(*control<QFrame>(*w, "VistaPreviaFormulario", hoja),
                         {control<QLabel>(*w, "Formulario_TextoF", hoja),
                          control<QLabel>(*w, "Formulario_TextoP", hoja)},
                         dir.filePath("vista.pdf"));
    }

    // The samples of the designer's previews are the paper, on both tabs: the
    // heading and footer lines, the date and the patient break into the lines
    // paper prints them on, shrink and shorten where paper does, at every
    // size the designer offers, with heading lines as long as their fields
    // take and wherever the date is placed on the pre-printed sheet (a date
    // placed a row above the patient leaves the patient its room). Every
    // word a sample shows stands whole inside it, all at one scale of the
    // paper; and so does each heading line the moment it is typed. Read by
    // position from a PDF of the preview and from the sample printed
    // through the printer dialog.
    void muestraEsElPapel_data()
    {
        QTest::addColumn<int>("hoja");
        QTest::addColumn<int>("puntos");
        QTest::addColumn<int>("largo");         // of each heading and footer line
        QTest::addColumn<QString>("izquierda"); // the date's left on the pre-printed sheet
        // Rows that type the same lines look at them once, line by line.
        QTest::addColumn<bool>("cadaLinea");
        for (int puntos : {8, 11, 14, 20, 25, 30})
            for (const char *izquierda : {"1,0", "4,0", "8,0"})
                QTest::addRow("litografía, %d puntos, fecha a %s cm", puntos, izquierda)
                    << 2 << puntos << 50 << QString::fromUtf8(izquierda) << false;
        for (int puntos : {8, 14, 20, 30})
            for (int largo : {12, 30, 50})
                QTest::addRow("computador, %d puntos, líneas de %d", puntos, largo)
                    << 1 << puntos << largo << QString("1,0") << (puntos == 8);
    }

    void muestraEsElPapel()
    {
        QFETCH(int, hoja);
        QFETCH(int, puntos);
        QFETCH(int, largo);
        QFETCH(QString, izquierda);
        QFETCH(bool, cadaLinea);
        data::sesion().ZUVGLvSesionFecha = QDate(2026, 12, 14);
        auto w = abrir();
        QVERIFY(activar(*w));
        QStringList lineas;
        for (int i = 1; i <= 5; ++i) {
            lineas << lineaDeEncabezado(i, largo);
            QLineEdit *campo = control<QLineEdit>(*w, "ItemText", i);
            pulsar(campo);
            teclear(campo, lineas.last());
            QCOMPARE(campo->text(), lineas.last());
            // Each typed line shows on the computer sheet's sample as paper
            // prints it at once, before anything else lays the sheet again.
            if (cadaLinea) {
                muestraComoPapel(*w, 1, lineas);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        ponerTamano(*w, control<QLabel>(*w, "Formulario_Linea", 1), puntos);
        QCOMPARE(w->ZUVFRMvElementoSeleccion(), 1);
        ponerTamano(*w, control<QLabel>(*w, "Formulario_Linea", 4), puntos);
        QCOMPARE(w->ZUVFRMvElementoSeleccion(), 2);
        pulsar(control<ui::BotonPlano>(*w, "TabBoton", hoja));
        elegirFormato(*w, "(dddd, dd \\de mmmm \\de yyyy)");
        ponerTamano(*w, control<QLabel>(*w, "Formulario_TextoF", hoja), puntos);
        QCOMPARE(w->ZUVFRMvElementoSeleccion(), 3);
        if (hoja == 2)
            escribirPosicion(*w, 6, izquierda);
        QCOMPARE(control<QLabel>(*w, "Formulario_TextoP", hoja)->text(),
                 QString("Nombre del paciente"));
        muestraComoPapel(*w, hoja, lineas);
    }

    // The sheets of the record-entry and prescriptions windows show a large
    // date and patient, and heading and footer lines as long as the designer
    // takes, as paper prints them: shrunk or ending in "…" after a whole
    // word, never cut through the year or at the sheet's sides.
    void muestrasDeLaHoja_data()
    {
        QTest::addColumn<int>("hoja");
        QTest::addColumn<bool>("editor");
        QTest::addColumn<double>("puntos");
        QTest::addColumn<QPointF>("lugarFecha");
        for (int hoja : {1, 2})
            for (bool editor : {true, false})
                for (double puntos : {11.0, 20.0})
                    QTest::addRow("hoja %d, %s, %g", hoja, editor ? "entrada" : "prescripciones",
                                  puntos)
                        << hoja << editor << puntos << QPointF(567, 567);
        QTest::newRow("preimpresa, fecha a 11 cm") << 2 << false << 20.0 << QPointF(6237, 567);
    }

    void muestrasDeLaHoja()
    {
        QFETCH(int, hoja);
        QFETCH(bool, editor);
        QFETCH(double, puntos);
        QFETCH(QPointF, lugarFecha);
        documents::DisenoHoja d;
        d.indice = hoja;
        d.conRegistro = true;
        d.fuenteLinea1 = "Open Sans Extrabold";
        d.puntosLinea1 = 20;
        d.fuenteLineas = "Open Sans Semibold";
        d.puntosLineas = 11;
        d.fuentePaciente = "Open Sans";
        d.puntosPaciente = puntos;
        d.fuentePresc = "Open Sans";
        d.puntosPresc = 11;
        d.fecha = lugarFecha;
        documents::HojaPrescripcion h(hoja, nullptr,
                                      editor ? documents::HojaPrescripcion::Estilo::Editor
                                             : documents::HojaPrescripcion::Estilo::Prescripciones);
        d.puntosLineas = puntos;
        for (int i = 0; i < 5; ++i)
            d.lineas[i] = lineaDeEncabezado(i + 1, 50);
        h.aplicar(d, "Miércoles, 30 de septiembre de 2026 <Muestra no imprimible>",
                  "Juan Sebastián De La Santísima Trinidad Quiñones-Valderrama - 1098765432");
        h.show();
        QVERIFY(QTest::qWaitForWindowExposed(&h));
        const auto de = [&](const char *nombre) {
            return control<QLabel>(h, QString("%1(%2)").arg(QString::fromUtf8(nombre)).arg(hoja));
        };
        QVector<QLabel *> muestras = {de("Formulario_TextoF"), de("Formulario_TextoP")};
        if (hoja == 1)
            for (const char *linea :
                 {"Formulario_LineaS1", "Formulario_LineaS2", "Formulario_LineaS3",
                  "Formulario_LineaF1", "Formulario_LineaF2"})
                muestras << de(linea);
        QTemporaryDir dir;
        muestrasLegibles(h, muestras, dir.filePath("hoja.pdf"));
    }

    void orientacion()
    {
        auto w = abrir();
        control<ui::BotonPlano>(*w, "TabBoton", 2)->click();
        const QRect fecha = control<QLabel>(*w, "Formulario_TextoF", 2)->geometry();
        elegir(*w, 4, "Horizontal");
        QCOMPARE(control<QFrame>(*w, "VistaPreviaFormulario", 2)->geometry(),
                 ui::Twips::aPixeles(QRectF(6060, 2450, 8988, 5050)));
        QCOMPARE(control<prescriptions::FormaBorde>(*w, "Formulario_Fondo", 2)->geometry(),
                 control<QFrame>(*w, "VistaPreviaFormulario", 2)->rect());
        QCOMPARE(control<QLabel>(*w, "Formulario_TextoF", 2)->geometry(), fecha);
        elegir(*w, 4, "Vertical");
        QCOMPARE(control<QFrame>(*w, "VistaPreviaFormulario", 2)->geometry(),
                 ui::Twips::aPixeles(QRectF(7530, 1860, 6000, 7560)));
        // The list opens under drop-down 4, inside the tab's frame.
        w->ItemListBoton_Click(4);
        QCOMPARE(control<QFrame>(*w, "ItemListResultados")->x(), ui::Twips::aPixeles(390 + 480));
        QCOMPARE(control<QTreeWidget>(*w, "ItemListResultadosLista")->topLevelItemCount(), 2);
    }

    void teclasDeLaVentana()
    {
        auto w = abrir();
        QVERIFY(activar(*w));
        w->ItemListBoton_Click(1);
        QTRY_VERIFY(control<QTreeWidget>(*w, "ItemListResultadosLista")->hasFocus());
        QTest::keyClick(control<QTreeWidget>(*w, "ItemListResultadosLista"), Qt::Key_Q,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(w->isVisible());
        QTest::keyClick(control<QTreeWidget>(*w, "ItemListResultadosLista"), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QVERIFY(filas().vacio());
    }

    void alineacionLado()
    {
        {
            auto w = abrir();
            control<ui::BotonPlano>(*w, "BotonImprimir")->click();
            QVERIFY(!control<QFrame>(*w, "BotonImprimirOpciones")->isHidden());
            QCOMPARE(control<QFrame>(*w, "BotonImprimirOpciones")->geometry().bottom() + 1,
                     control<ui::BotonPlano>(*w, "BotonImprimir")->y());
            control<ui::BotonPlano>(*w, "BotonImprimirOpcionesOPT", 1)->click();
            QVERIFY(data::sesion().ZUVGLvPrefPrescripcionesImpCentro);
            control<ui::BotonPlano>(*w, "BotonImprimir")->click();
            control<ui::BotonPlano>(*w, "BotonImprimirOpcionesOPT", 2)->click();
            QVERIFY(control<QFrame>(*w, "BotonImprimirOpciones")->isHidden());
            w->botonCerrar()->click();
        }
        QVERIFY(!data::sesion().ZUVGLvPrefPrescripcionesImpCentro);
        QVERIFY(filas().vacio());
    }

    void imprimirValidaPrimero()
    {
        FormularioPrueba w;
        QVERIFY(activar(w));
        control<ui::BotonPlano>(w, "BotonImprimir")->click();
        control<ui::BotonPlano>(w, "BotonImprimirOpcionesBTN", 1)->click();
        QVERIFY(w.impresiones.isEmpty());
        QCOMPARE(borde(control<prescriptions::FormaBorde>(w, "ItemBorde", 1)), FormaBorde::kFalta);
        QVERIFY(w.isVisible());
        QVERIFY(control<QFrame>(w, "BotonImprimirOpciones")->isHidden());

        control<QLineEdit>(w, "ItemText", 1)->setText("Dra. Ana");
        control<ui::BotonPlano>(w, "BotonImprimirOpcionesBTN", 1)->click();
        control<ui::BotonPlano>(w, "BotonImprimirOpcionesBTN", 2)->click();
        control<ui::BotonPlano>(w, "BotonImprimirOpcionesBTN", 3)->click();
        QCOMPARE(w.impresiones.size(), 3);
        // On screen: the window steps aside while the sample shows, then returns modal.
        QVERIFY(w.impresiones[0].pantalla && !w.impresiones[0].escogerImpresora);
        QVERIFY(!w.impresiones[0].ventanaVisible);
        QVERIFY(!w.impresiones[1].pantalla && w.impresiones[1].escogerImpresora);
        QVERIFY(!w.impresiones[2].pantalla && !w.impresiones[2].escogerImpresora);
        QVERIFY(w.impresiones[2].ventanaVisible);
        QVERIFY(w.isVisible());
        QVERIFY(w.isModal());
        QCOMPARE(control<QLineEdit>(w, "ItemText", 1)->text(), QString("Dra. Ana"));
    }

    // The window steps aside for the sample inside its own modal run, which
    // must go on until the user closes it.
    void verEnPantallaSigueModal()
    {
        FormularioPrueba w;
        control<QLineEdit>(w, "ItemText", 1)->setText("Dra. Ana");
        bool visibleDespues = false;
        QTimer::singleShot(0, &w, [&] {
            control<ui::BotonPlano>(w, "BotonImprimirOpcionesBTN", 1)->click();
            QTimer::singleShot(0, &w, [&] {
                visibleDespues = w.isVisible();
                w.botonCerrar()->click();
            });
        });
        w.exec();
        QCOMPARE(w.impresiones.size(), 1);
        QVERIFY(!w.impresiones[0].ventanaVisible);
        QVERIFY(visibleDespues);
    }

    // The sample print of the computer sheet: captions and the tag fonts of
    // the previews, the fixed sample text, never the identification number.
    void muestraPorComputador()
    {
        data::sesion().ZUVGLvUsuarioNombre = "Ana Pérez";
        QVERIFY(
            m_clinica->agregarFormulario("Ana Pérez", {{"TipoFormulario", "Computador"},
                                                       {"DiseñoALinea1", "Dra. Ana Pérez"},
                                                       {"DiseñoALinea2", "Medicina general"},
                                                       {"DiseñoALinea3", "RM 4455"},
                                                       {"DiseñoALinea4", "Calle 5 No. 10"},
                                                       {"DiseñoALinea5", "Tel. 555 0101"},
                                                       {"DiseñoAFuenteLineas", "Open Sans Light"},
                                                       {"DiseñoAFuenteTamañoLineas", "8"},
                                                       {"OpcionIncluirNoIDPaciente", true}}));
        auto w = abrir();
        InformeObservado v;
        plataforma().alEjecutar = InformeObservado::observar(v, w.get(), m_ejecutar);
        control<ui::BotonPlano>(*w, "BotonImprimirOpcionesBTN", 1)->click();
        QVERIFY(v.mostrado);
        QCOMPARE(v.reporte, 32);
        QCOMPARE(v.caption, QString("Clinara - Formulario - Ana Pérez"));
        const char *const lineas[] = {"LineaS1", "LineaS2", "LineaS3", "LineaF1", "LineaF2"};
        const char *const textos[] = {"Dra. Ana Pérez", "Medicina general", "RM 4455",
                                      "Calle 5 No. 10", "Tel. 555 0101"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(v.controles[lineas[i]].caption, QString::fromUtf8(textos[i]));
        const engine::Fuente uno = *v.controles["LineaS1"].fuente;
        QCOMPARE(uno.nombre, QString("Open Sans Extrabold"));
        QCOMPARE(uno.puntos, 20.0);
        const engine::Fuente dos = *v.controles["LineaF2"].fuente;
        QCOMPARE(dos.nombre, QString("Open Sans Light"));
        QCOMPARE(dos.puntos, 8.0);
        QCOMPARE(v.controles["TextoF"].caption,
                 control<QLabel>(*w, "Formulario_TextoF", 1)->text());
        QCOMPARE(v.controles["TextoP"].caption, QString("Nombre del paciente"));
        QVERIFY(v.controles["TextoPresc"].caption.startsWith(
            "Aquí se ubicará la prescripción médica. Éste ejemplo, es de un texto contínuo."));
        QVERIFY(!v.controles["TextoPresc"].crece);
        QCOMPARE(v.margen.value_or(0), 2466);
        QVERIFY(w->isVisible());
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    // The pre-printed sample: centimetre fields to whole twips less 1 cm,
    // the sample text three times, and a wide sheet printed landscape.
    void muestraEnLitografia()
    {
        auto w = abrir();
        control<QLineEdit>(*w, "ItemText", 1)->setText("Dra. Ana");
        w->TabBoton_Click(2);
        const char *const posiciones[] = {"1,0", "3,5", "1,0", "2,0", "1,0", "3,0", "10,0", "8,0"};
        for (int i = 0; i < 8; ++i)
            control<QLineEdit>(*w, "ItemText", 6 + i)->setText(QString::fromUtf8(posiciones[i]));
        InformeObservado v;
        plataforma().alEjecutar = InformeObservado::observar(v, w.get(), m_ejecutar);
        control<ui::BotonPlano>(*w, "BotonImprimirOpcionesBTN", 1)->click();
        QCOMPARE(v.reporte, 33);
        QCOMPARE(QPoint(v.controles["TextoF"].left, v.controles["TextoF"].top), QPoint(0, 1417));
        QCOMPARE(QPoint(v.controles["TextoP"].left, v.controles["TextoP"].top), QPoint(0, 567));
        const engine::Control t = v.controles["TextoPresc"];
        QCOMPARE(QRect(t.left, t.top, t.width, t.height), QRect(0, 1134, 5669, 4535));
        QCOMPARE(t.caption.count("es de un texto contínuo."), 9);
        QVERIFY(!v.horizontal);
        QCOMPARE(v.margen.value_or(0), 2466);

        control<QLineEdit>(*w, "ItemList", 4)->setText("Horizontal");
        InformeObservado h;
        plataforma().alEjecutar = InformeObservado::observar(h, w.get(), m_ejecutar);
        control<ui::BotonPlano>(*w, "BotonImprimirOpcionesBTN", 1)->click();
        QVERIFY(h.horizontal);
        QVERIFY(!h.margen);
    }

    // The designer stops at a damaged signature picture: reported, nothing shown.
    void muestraConFirmaDanadaSeDetiene()
    {
        QTemporaryDir dir;
        const QString danada = dir.filePath("KXD_FirmaE_Ana.res");
        QFile f(danada);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("no es una imagen");
        f.close();
        data::Sesion &s = data::sesion();
        s.ZUVGLvPrefFirmaEnPrescMed = true;
        s.ZUVGLvPrefFirmaImagen = danada;
        auto w = abrir();
        control<QLineEdit>(*w, "ItemText", 1)->setText("Dra. Ana");
        InformeObservado v;
        plataforma().alEjecutar = InformeObservado::observar(v, w.get(), m_ejecutar);
        control<ui::BotonPlano>(*w, "BotonImprimirOpcionesBTN", 1)->click();
        QVERIFY(!v.mostrado);
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        QVERIFY(registro().contains("|APLwFormulario|proFormDatos_Imprimir|"));

        // The next print starts again from the layout as designed.
        s.ZUVGLvPrefFirmaEnPrescMed = false;
        InformeObservado otra;
        plataforma().alEjecutar = InformeObservado::observar(otra, w.get(), m_ejecutar);
        control<ui::BotonPlano>(*w, "BotonImprimirOpcionesBTN", 1)->click();
        QVERIFY(otra.mostrado);
        QVERIFY(!otra.controles["Firma_Img"].visible);
        QVERIFY(otra.controles["Firma_Img"].imagen.isNull());
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
    }

    void cuentaConApostrofo()
    {
        data::sesion().ZUVGLvUsuarioNombre = "D'Angelo";
        auto w = abrir();
        control<QLineEdit>(*w, "ItemText", 1)->setText("Dr. O'Brien"); // pasted, not typed
        QVERIFY(w->proFormDatos_Guardar());
        QCOMPARE(columna("DiseñoALinea1", "D'Angelo").toString(), QString("Dr. O'Brien"));
        auto otra = abrir();
        QCOMPARE(control<QLineEdit>(*otra, "ItemText", 1)->text(), QString("Dr. O'Brien"));
        QVERIFY(filas("Ana").vacio());
    }

    // The signed-in account changed by another workstation after sign-in:
    // deleted, or renamed and its name given to a new account. "Guardar"
    // stores the design under none of them: the user is told once, the
    // window closes and the session ends. Untouched, or with only its preferences,
    // rights or password changed, it is her account: the design is stored.
    void guardarSobreCuentaCambiada_data()
    {
        QTest::addColumn<QString>("cambio");
        for (const char *cambio : {"ninguna", "eliminada", "renombrada y otra con su nombre",
                                   "otras preferencias, permisos y contraseña"})
            QTest::newRow(cambio) << QString(cambio);
    }

    void guardarSobreCuentaCambiada()
    {
        QFETCH(QString, cambio);
        const auto borrar = [this] {
            return m_clinica->ejecutar("DELETE FROM Usuarios WHERE Nombre IN (?, ?)",
                                       {"Lucia", "Lucia Mora"});
        };
        QVERIFY(borrar());
        const auto limpiar = qScopeGuard([&borrar] { borrar(); });
        QVERIFY(m_clinica->agregarUsuario("Lucia", "clave4"));
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Lucia";
        QVERIFY(leerCuentaAlEntrar(s));
        auto w = abrir();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        control<QLineEdit>(*w, "ItemText", 1)->setText("Dra. Lucia");

        const OtraEstacion o(m_clinica->cadenaDatos());
        if (cambio == "eliminada") {
            QVERIFY(o.cambiar("DELETE FROM Usuarios WHERE Nombre = 'Lucia'"));
        } else if (cambio.startsWith("otras")) {
            QVERIFY(o.cambiar("UPDATE Usuarios SET KXpreferenciaDCMostrar = 'Propios', "
                              "ZUVpermisosPacientes = '1;0;0;0;0', Contraseña = ? "
                              "WHERE Nombre = 'Lucia'",
                              {data::Clave::hash("clave5")}));
        } else if (cambio != "ninguna") {
            QVERIFY(o.cambiar("UPDATE Usuarios SET Nombre = 'Lucia Mora' WHERE Nombre = 'Lucia'"));
            QVERIFY(o.cambiar("INSERT INTO Usuarios (Nombre, Contraseña, Activo, AccesoKX) "
                              "VALUES (?, ?, ?, ?)",
                              {"Lucia", data::Clave::hash("otra55"), true, true}));
        }
        plataforma().mensajes.clear();
        control<ui::BotonPlano>(*w, "BotonGuardar")->click();
        QCOMPARE(m_clinica->erroresMostrados(), QStringList());
        if (cambio == "ninguna" || cambio.startsWith("otras")) {
            QVERIFY(!w->isVisible());
            QCOMPARE(columna("DiseñoALinea1", "Lucia").toString(), QString("Dra. Lucia"));
            return;
        }
        QVERIFY(filas("Lucia").vacio());
        QVERIFY(filas("Lucia Mora").vacio());
        QCOMPARE(plataforma().textos(),
                 QStringList{core::textoRegistroAusente("la cuenta 'Lucia'")});
        QVERIFY(!w->isVisible());
        w.reset();
        QCOMPARE(inicioTrasFinDeSesion(m_clinica->cadenaDatos()), QString());
    }

    void guardadoFallido()
    {
        const QString copia = m_clinica->programa() + "copia.zuvdb";
        QVERIFY(m_clinica->crearRespaldo(copia));
        auto w = abrir();
        w->show();
        data::sesion().ZUVGLvConexionDatos =
            "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + copia;
        control<QLineEdit>(*w, "ItemText", 1)->setText("Dra. Ana");
        control<ui::BotonPlano>(*w, "BotonGuardar")->click();
        QVERIFY(w->isVisible());
        QCOMPARE(w->ZUVFRMvFormDatosProceso(), 1);
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 1)->text(), QString("Dra. Ana"));
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        QVERIFY(registro().contains("|APLwFormulario|proFormDatos_Guardar|Ana|"));
        QVERIFY(filas().vacio());

        // Back on the store, the same window stores it.
        data::sesion().ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        control<ui::BotonPlano>(*w, "BotonGuardar")->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(columna("DiseñoALinea1").toString(), QString("Dra. Ana"));
    }

    void cargaFallidaSeInforma()
    {
        data::sesion().ZUVGLvConexionDatos = "Data Source=No existe";
        auto w = abrir();
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        QVERIFY(registro().contains("|APLwFormulario|Form_Load|Ana|"));
        QCOMPARE(w->ZUVFRMvFormularioIndice(), 1);
        QVERIFY(!control<QFrame>(*w, "VistaPreviaFormulario", 1)->isHidden());
    }

    // Through the program's own wiring: the main window's button and Ctrl+F
    // open the designer over the grey frame, and what it stores is what the
    // record-entry window lays out next.
    void desdeLaVentanaPrincipal()
    {
        data::Sesion &s = data::sesion();
        s.ZUVGLvPermisoDocumentosClinicosAcceso = true;
        s.ZUVGLvPermisoDocumentosClinicosCrear = true;
        s.ZUVGLvEquipoPrincipal = true;
        QVERIFY(core::ventanaRegistrada(core::VentanaFormulario));
        mainwindow::APLwAPP principal;
        principal.show();
        QWidget *marco = control(principal, "APLwSysLB");
        QVERIFY(marco);
        bool marcoDebajo = false;
        plataforma().alEjecutar = [&](QDialog &d) {
            auto *f = qobject_cast<APLwFormulario *>(&d);
            if (!f)
                return m_ejecutar(d);
            d.show();
            d.activateWindow();
            marcoDebajo =
                QTest::qWaitForWindowActive(&d) && marco->isVisible() &&
                QRect(marco->mapToGlobal(QPoint(0, 0)), marco->size()) == d.frameGeometry();
            control<QLineEdit>(*f, "ItemText", 1)->setText("Dra. Ana Ruiz");
            control<ui::BotonPlano>(*f, "BotonGuardar")->click();
            return d.isVisible() ? int(QDialog::Rejected) : int(QDialog::Accepted);
        };
        auto *boton = control<QAbstractButton>(principal, "FormMenuBTN_FomularioMedico");
        QVERIFY(boton && boton->isEnabled());
        boton->click();
        QCOMPARE(plataforma().dialogos, QStringList{"APLwFormulario"});
        QVERIFY(marcoDebajo);
        QCOMPARE(columna("DiseñoALinea1").toString(), QString("Dra. Ana Ruiz"));

        plataforma().alEjecutar = m_ejecutar;
        principal.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        QTest::keyClick(&principal, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(plataforma().dialogos, (QStringList{"APLwFormulario", "APLwFormulario"}));

        editor::APLwDocumentos entrada;
        entrada.proModulo_Prescripcion_Load("Ana");
        QCOMPARE(entrada.estado().ZUVDOCvFormularioIndice, 1);
        QCOMPARE(
            controlHoja<QLabel>(*::control<documents::HojaPrescripcion>(entrada, "Formulario", 1),
                                "Formulario_LineaS1")
                ->text(),
            QString("Dra. Ana Ruiz"));
    }
};

QTEST_MAIN(TstAPLwFormulario)
#include "tst_aplwformulario.moc"
