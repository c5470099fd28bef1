;;; The checks of eglot_test.sh, in the Emacs that it starts. -*- lexical-binding: t -*-
(require 'eglot)
(require 'flymake)
(require 'cl-lib)

(defvar tplc-test-dir)
(defvar tplc-test-failures 0)
(defun tplc-check (condition what)
  (unless condition
    (setq tplc-test-failures (1+ tplc-test-failures))
    (message "FAIL: %s" what)))

(defun tplc-wait (predicate)
  "Waits up to 15 seconds for PREDICATE, serving the server's messages."
  (let ((deadline (+ (float-time) 15)))
    (while (and (not (funcall predicate)) (< (float-time) deadline))
      (accept-process-output nil 0.05))
    (funcall predicate)))

(let ((path (expand-file-name "model.tpl" tplc-test-dir)))
  (with-temp-file path
    (insert "DATA_SECTION\n  init_int n\n  init_vectr obs(1,n)\nPARAMETER_SECTION\n  init_number a\n"
            "  objective_function_value f\nPROCEDURE_SECTION\n  f = a * n;\n"))
  (find-file path)
  (tplc-check (eq major-mode 'tpl-mode) (format "the template opens in tpl-mode, not %s" major-mode))
  (apply #'eglot (eglot--guess-contact))
  (tplc-check (tplc-wait (lambda () (eglot-current-server))) "eglot connects to tplc-lsp")
  (tplc-check (tplc-wait (lambda () (flymake-diagnostics)))
              "the diagnostic of the misspelt keyword arrives")
  (let ((d (car (flymake-diagnostics))))
    (when d
      (tplc-check (string-match-p "init_vectr" (flymake-diagnostic-text d))
                  (format "the diagnostic names the word: %s" (flymake-diagnostic-text d)))
      (tplc-check (= (line-number-at-pos (flymake-diagnostic-beg d)) 3) "the diagnostic stands on line 3")))
  ;; A hover on the use of n in the code line.
  (goto-char (point-min))
  (search-forward "a * n")
  (backward-char 1)
  (let* ((hover (jsonrpc-request (eglot-current-server) :textDocument/hover (eglot--TextDocumentPositionParams)))
         (contents (plist-get hover :contents)))
    (tplc-check (string-match-p "data_int n;" (or (plist-get contents :value) ""))
                (format "the hover shows the member: %S" hover)))
  ;; Rename a, from its use; the edit comes back and is applied.
  (goto-char (point-min))
  (search-forward "f = a")
  (backward-char 1)
  (eglot-rename "alpha")
  (tplc-check (tplc-wait (lambda () (save-excursion (goto-char (point-min)) (search-forward "init_number alpha" nil t))))
              (format "the rename reaches the declaration: %s" (buffer-string)))
  (tplc-check (save-excursion (goto-char (point-min)) (search-forward "f = alpha * n;" nil t))
              (format "the rename reaches the use: %s" (buffer-string)))
  (let ((inhibit-message t)) (eglot-shutdown (eglot-current-server))))

(if (= tplc-test-failures 0)
    (progn (message "emacs: eglot with tplc-lsp: all checks held") (kill-emacs 0))
  (kill-emacs 1))
